// The sound list against a fixture system root: what it lists, what a double-click plays (heard
// at the test's own sound server), drags out, drops, row painting, and what a user's disk may hold
// that is no sound.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "SoundFiles.h"
#include "SoundProgramFixture.h"
#include "app/ImageResources.h"
#include "cocoa/NSURL.h"
#include "cocoa/Runtime.h"
#include "framework/FileDrag.h"
#include "framework/SpecialFolder.h"
#include "session/PeerService.h"
#include "session/PrivateSessionBus.h"

namespace {

using wbtest::FolderOrder;

// Stands in wherever a test needs a playable sound but not a particular one; tests that depend on
// the tone itself build their own with AiffTone.
const std::string kTone = wbtest::AiffTone(0.3);

// The longest a double-click may hold the window. The first sound of a process loads the sound
// system (about half a second on a loaded machine); any later one takes milliseconds.
constexpr auto kNoFreeze = std::chrono::milliseconds(1500);

// Members are built after the base class and in the order declared, so record_ can use Root(), and
// on destruction the peer goes before the bus it is connected to.
class SoundListTest : public SoundProgramTest {
 protected:
  // The file manager the reveals reach: a test peer on a session bus of the test's own, started
  // before the program so that the program finds it.
  void StartFileManager() {
    std::string failure;
    // A failed ASSERT leaves only this helper, not the calling test; the test is still marked as
    // failed.
    ASSERT_TRUE(bus_.Start(Root().MakeFolder("bus"), failure)) << failure;
    ASSERT_TRUE(fileManager_.Start(WB_FILEMANAGER_PEER, {"--record", record_}, "org.freedesktop.FileManager1", failure))
        << failure;
  }
  // Reads the record again on each call. The record grows over a whole test, so callers note the
  // count before an action and wait for one more line.
  std::vector<std::string> Reveals() const { return wbtest::RecordLines(record_); }
  std::string RevealOf(const std::string& path) const { return "ShowItems\t\t" + cocoa::FileURIFromPath(path); }

  // Calls the handler directly rather than sending mouse events, so it covers what a double-click
  // does but not how the list raises it.
  void DoubleClickRow(const std::string& text) {
    ASSERT_TRUE(Select(text)) << text;
    MW().SoundListBox_DoubleClick(List());
  }

  wbtest::PrivateSessionBus bus_;
  wbtest::PeerService fileManager_;
  std::string record_ = Root() / "filemanager-calls.txt";
};

}  // namespace

TEST_F(SoundListTest, ListsAiffAndMp3EntriesInFolderOrderWithNothingSelected) {
  // Near misses sit among the real names: Old.aif has a single f, clip.mp3.txt merely contains
  // .mp3, and the bare mp3 has no dot. LOUD.AIFF shows that letter case does not matter.
  for (const char* name : {"Basso.aiff", "Extra.mp3", "Old.aif", "Tink.aiff", "LOUD.AIFF", "clip.mp3.txt", "mp3"})
    Sound(name, kTone);
  Root().Write("System/Library/Sounds/notes.txt", "text");
  Root().MakeFolder("System/Library/Sounds/More");
  // A folder whose name ends in .aiff is expected as a row, because the list goes by name and not
  // by kind; the plain folder More is not.
  Root().MakeFolder("System/Library/Sounds/Pack.aiff");
  StartProgram();

  // Filled as soon as the list opens, before any event is run.
  const auto expected = FolderOrder(SoundsFolder(), [](const std::string& n) {
    return n == "Basso.aiff" || n == "Extra.mp3" || n == "Tink.aiff" || n == "LOUD.AIFF" || n == "Pack.aiff";
  });
  // Guards the comparison below: if the fixture files were not laid out, a short expected list
  // could equal a short list of rows and prove nothing.
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(wbtest::RowTexts(List()), expected);
  EXPECT_EQ(List().ListIndex(), -1) << "no row is selected";

  // A sound added later appears with the next rebuild only; rebuilding twice lists it once.
  Sound("Later.mp3", kTone);
  // Lets events run for a moment, so that a refresh triggered by the new file would show up as a
  // changed list.
  Spin(50);
  EXPECT_EQ(wbtest::RowTexts(List()), expected);
  // The second call matters: a rebuild that appended without clearing first would leave every row
  // there twice.
  MW().SetSoundListBox();
  MW().SetSoundListBox();
  // The order is taken from the folder again, since a new entry may land anywhere in directory
  // order and not just at the end.
  auto withLater = FolderOrder(SoundsFolder(), [&](const std::string& n) {
    return n == "Later.mp3" || std::find(expected.begin(), expected.end(), n) != expected.end();
  });
  EXPECT_EQ(wbtest::RowTexts(List()), withLater);
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(SoundListTest, AnEmptyOrMissingSoundsFolderLeavesTheListEmptyAndEveryHandlerHarmless) {
  // Gives the fixture a Sounds folder whose one file is not listable, which is the state the first
  // case checks without changing anything.
  Root().Write("System/Library/Sounds/readme.txt", "");
  StartActive();
  EXPECT_EQ(List().ListCount(), 0);
  struct Case {
    const char* name;
    // The cases build on each other and must run in this order: each takes away more of the folder
    // tree, and nothing is put back between them.
    std::function<void()> lay;
  } cases[] = {
      {"no sound in the folder", [] {}},
      {"no Sounds folder", [&] { std::filesystem::remove_all(SoundsFolder()); }},
      {"no System folder", [&] { std::filesystem::remove_all(Root() / "System"); }},
  };
  const std::string dropped = Root().Write("elsewhere/a.mp3", kTone);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.lay();
    MW().SetSoundListBox();
    EXPECT_EQ(List().ListCount(), 0);
    // Set to the other list's name first, so that finding SoundListBox afterwards proves the
    // handler wrote it even with no row to play.
    MW().selectCanVas = "PictureListBox";
    MW().SoundListBox_DoubleClick(List());
    EXPECT_EQ(MW().SpeakerTimer().Mode(), 0);
    EXPECT_EQ(MW().selectCanVas.Bytes(), "SoundListBox");
    fw::DragItem drag;
    EXPECT_TRUE(MW().SoundListBox_DragRow(List(), drag, 0));
    EXPECT_EQ(drag.FolderItem(), nullptr);
    fw::DragItem drop;
    drop.SetFolderItem(std::make_shared<fw::FolderItem>(dropped));
    cocoa::TraceRecorder messages;
    MW().SoundListBox_DropObject(List(), drop, 1);
    // This test starts no file manager, so the absence of a reveal is read from the traced
    // messages: none may carry the selector that asks for one.
    for (const auto& e : messages.Entries()) EXPECT_NE(e.selector, "selectFile:inFileViewerRootedAtPath:");
  }
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(SoundListTest, DoubleClickPlaysTheSoundAtTheServerRunsTheSpeakerAndFocusesThePreview) {
  Sound("Basso.aiff", wbtest::AiffTone(0.3, 440));
  Sound("Ping.aiff", kTone);
  StartActive();
  StartRecorder();
  ASSERT_TRUE(Select("Ping.aiff"));
  // Focus starts on the list, so the later check on the preview canvas can pass only if the
  // double-click moved it.
  List().SetFocus();
  MW().selectCanVas = "PictureListBox";
  // Gives the recorder time to pick up stray sound, so that what is heard after the double-click
  // can be put down to it.
  Spin(300);
  EXPECT_LT(Recorder().Peak(), wbtest::SinkRecorder::kThreshold) << "the sink is silent before the double-click";

  // A real double-click on the row, through the list's own event.
  auto* view = static_cast<QAbstractItemView*>(List().Widget());
  // The centre of the selected row in viewport coordinates, which is why the mouse events go to
  // the viewport and not to the view itself.
  const QPoint row = view->visualRect(view->model()->index(int(List().ListIndex()), 0)).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row);  // a double-click's first click
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, row);
  EXPECT_EQ(MW().SpeakerTimer().Mode(), 2) << "the speaker runs";
  EXPECT_TRUE(MW().PictureCanvas().HasFocus());
  EXPECT_EQ(MW().selectCanVas.Bytes(), "SoundListBox");
  EXPECT_TRUE(Recorder().WaitForSound(5000)) << "nothing reached the sound server";
  // A run is 17 ticks of a 10 ms timer, about 170 ms, so two seconds leave ample room on a slow
  // machine.
  EXPECT_TRUE(SpinUntil([] { return MW().SpeakerTimer().Mode() == 0; }, 2000)) << "the speaker never came to rest";
  EXPECT_EQ(MW().SpeakerCanvas().Backdrop(), Speaker0());

  // Edit > Copy from the menu now puts the one empty TIFF item on the clipboard.
  QGuiApplication::clipboard()->setText("before");
  QAction* copy = MW().TopLevelWidget()->menuBar()->findChild<QAction*>("EditCopy");
  ASSERT_NE(copy, nullptr);
  copy->trigger();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Both checks are needed: data() also returns an empty array for a format that is absent, so
  // only hasFormat() tells an empty TIFF item from none.
  EXPECT_TRUE(data->hasFormat("image/tiff"));
  EXPECT_TRUE(data->data("image/tiff").isEmpty());
  EXPECT_FALSE(data->hasText());
  EXPECT_TRUE(messageBoxes.empty());
  EXPECT_EQ(NotesWith("cannot"), 0);
}

// What starts no sound: nothing plays and the speaker stays at rest, yet the preview takes the
// focus and Edit > Copy follows the sound list, as after any double-click on it.
struct SilentCase {
  // Becomes part of the googletest name through the generator at the end of the suite, so it must
  // be unique and use only letters, digits and underscores.
  const char* name;
  const char* file;  // the row
  // Runs once the row is selected, so the list still shows a name whose file has since changed or
  // gone.
  std::function<void(const std::string& file)> lay;  // changes the row's file after the fill
  const char* note;                                 // on the "sound" channel; null for none
};

// Rewrites the file in place under the same name; with empty bytes the truncation alone leaves a
// file of length zero.
void Overwrite(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The old file has to go first, since neither mkfifo nor create_directory replaces an existing
// file.
void ReplaceBy(const std::string& path, const std::function<void()>& make) {
  std::filesystem::remove(path);
  make();
}

// googletest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of a dump of the struct's bytes.
void PrintTo(const SilentCase& c, std::ostream* out) { *out << c.name; }

class SilentDoubleClickTest : public SoundListTest, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentDoubleClickTest, PlaysNothingStartsNoSpeakerAndStillFocusesThePreview) {
  // The file starts as a good tone under a listable name, so that the program lists it; the case
  // spoils it only afterwards.
  const std::string file = Sound(GetParam().file, kTone);
  StartActive();
  StartRecorder();
  ASSERT_TRUE(Select(GetParam().file));
  GetParam().lay(file);
  List().SetFocus();
  MW().selectCanVas = "PictureListBox";
  const auto started = std::chrono::steady_clock::now();
  MW().SoundListBox_DoubleClick(List());
  EXPECT_LT(std::chrono::steady_clock::now() - started, kNoFreeze) << "the window froze";
  EXPECT_EQ(MW().SpeakerTimer().Mode(), 0);
  EXPECT_TRUE(MW().PictureCanvas().HasFocus());
  EXPECT_EQ(MW().selectCanVas.Bytes(), "SoundListBox");
  // Silence can be shown only by waiting: events run for 600 ms so that a playback that started
  // late would still reach the recorder.
  Spin(600);
  EXPECT_LT(Recorder().Peak(), wbtest::SinkRecorder::kThreshold) << "something played";
  EXPECT_EQ(cocoa::sound::PlaybacksInProgress(), 0);
  EXPECT_EQ(MW().SpeakerCanvas().Backdrop(), Speaker0());
  // A file that is there but unusable leaves exactly one note giving the reason. With no row
  // selected or the file gone, nothing may be noted at all.
  if (GetParam().note) {
    EXPECT_EQ(NotesWith(GetParam().note), 1) << ::testing::PrintToString(soundNotes);
  } else {
    EXPECT_TRUE(soundNotes.empty()) << ::testing::PrintToString(soundNotes);
  }
  EXPECT_TRUE(messageBoxes.empty());
}

// NoRowSelected can clear row 0 because the folder holds only that case's file. AFifo matters
// because opening a FIFO for reading normally blocks until a writer appears, and none ever does
// here; the handler has to reject it by kind instead of waiting on it. AFolder puts a directory
// under the row's name, so the name still fits while the content cannot be read as a file.
INSTANTIATE_TEST_SUITE_P(
    Cases, SilentDoubleClickTest,
    ::testing::Values(
        SilentCase{"DeletedSinceTheFill", "gone.aiff", [](const std::string& f) { std::filesystem::remove(f); }, nullptr},
        SilentCase{"NoRowSelected", "x.aiff", [](const std::string&) { MW().SoundListBox().SetSelected(0, false); }, nullptr},
        SilentCase{"ZeroBytes", "zero.mp3", [](const std::string& f) { Overwrite(f, ""); }, "the file is empty"},
        SilentCase{"RandomBytes", "x.mp3",
                   [](const std::string& f) { Overwrite(f, "\x13\x37\xbe\xef no sound in here at all"); },
                   "not a sound file"},
        SilentCase{"AFolder", "y.aiff",
                   [](const std::string& f) { ReplaceBy(f, [&] { std::filesystem::create_directory(f); }); },
                   "not a regular file"},
        SilentCase{"AFifo", "z.aiff", [](const std::string& f) { ReplaceBy(f, [&] { mkfifo(f.c_str(), 0600); }); },
                   "not a regular file"}),
    [](const ::testing::TestParamInfo<SilentCase>& row) { return std::string(row.param.name); });

// Files that begin like sounds but are not whole ones: the speaker runs as for any sound, the
// playback ends or fails on its own, a failure is noted on the "sound" channel, and the window
// never waits for any of it.
struct BrokenCase {
  const char* name;
  const char* file;
  // A function rather than a string, so the bytes are made when the test runs and not when the
  // suite is registered.
  std::function<std::string()> bytes;
  // True expects exactly one "cannot play the sound" note, false expects none.
  bool fails;
};

void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class BrokenSoundTest : public SoundListTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSoundTest, RunsTheSpeakerAndEndsThePlaybackWithoutTroublingTheWindow) {
  // The stall limit of 2 seconds stays well below the 8 seconds allowed for the playback to end,
  // so a stalled playback can give up before the test does.
  cocoa::sound::SetStallTimeout(std::chrono::milliseconds(2000));
  Sound(GetParam().file, GetParam().bytes());
  StartActive();
  ASSERT_TRUE(Select(GetParam().file));
  const auto started = std::chrono::steady_clock::now();
  MW().SoundListBox_DoubleClick(List());
  EXPECT_LT(std::chrono::steady_clock::now() - started, kNoFreeze) << "the window froze";
  // Unlike the silent cases, these files get far enough for the speaker to start, even where the
  // playback then fails.
  EXPECT_EQ(MW().SpeakerTimer().Mode(), 2);
  EXPECT_TRUE(SpinUntil([] { return MW().SpeakerTimer().Mode() == 0; }, 2000)) << "the speaker did not run";
  // The notes are counted only after the playback is over, because a failure may be reported well
  // after the handler has returned.
  ASSERT_TRUE(WaitFor([] { return cocoa::sound::PlaybacksInProgress() == 0; }, 8000)) << "the playback never ended";
  EXPECT_EQ(NotesWith("cannot play the sound"), GetParam().fails ? 1 : 0) << ::testing::PrintToString(soundNotes);
  EXPECT_TRUE(messageBoxes.empty());
}

// The header case passes its length because the string contains NUL bytes: 4 for FORM, 4 for the
// size, 4 for AIFF and 7 for garbage make 19. Its literal is split after \x04 because the A of
// AIFF would otherwise be read as another hex digit. The truncated case keeps the first third of a
// good tone and is expected to end without a failure note. The last case is 4 header bytes and
// 3000 bytes of 0x55, 3004 in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSoundTest,
    ::testing::Values(BrokenCase{"HeaderOnlyAiff", "h.aiff",
                                 [] { return std::string("FORM\0\0\0\x04" "AIFFgarbage", 19); }, true},
                      BrokenCase{"TruncatedAiff", "t.aiff", [] { return kTone.substr(0, kTone.size() / 3); }, false},
                      BrokenCase{"MpegSyncThenNoise", "n.mp3",
                                 [] { return std::string("\xFF\xFB\x90\x64", 4) + std::string(3000, '\x55'); }, true}),
    [](const ::testing::TestParamInfo<BrokenCase>& row) { return std::string(row.param.name); });

TEST_F(SoundListTest, AnAiffNamedMp3AndANameThatIsNotUtf8ArePlayed) {
  // The bytes E9 and FF do not form valid UTF-8 here, so this name survives only if it is carried
  // as bytes and never converted through Unicode text.
  const std::string latin1 = "caf\xe9-\xff.aiff";
  // AIFF data under an .mp3 name: the name gets it into the list, and being heard shows that the
  // content decides how it is played.
  Sound("wrong.mp3", kTone);
  Sound(latin1, kTone);
  StartActive();
  StartRecorder();
  for (const std::string& name : {std::string("wrong.mp3"), latin1}) {
    SCOPED_TRACE(name);
    // Clears what the previous name left, which would otherwise satisfy the wait. The wait for the
    // playback's end below keeps the first sound's tail out of the second pass.
    Recorder().Reset();
    DoubleClickRow(name);
    EXPECT_TRUE(Recorder().WaitForSound(5000)) << "not heard";
    ASSERT_TRUE(WaitFor([] { return cocoa::sound::PlaybacksInProgress() == 0; }, 5000));
  }
  EXPECT_EQ(NotesWith("cannot"), 0) << ::testing::PrintToString(soundNotes);

  // The non-UTF-8 row drags as its own bytes.
  fw::DragItem drag;
  ASSERT_TRUE(Select(latin1));
  EXPECT_TRUE(MW().SoundListBox_DragRow(List(), drag, 0));
  ASSERT_NE(drag.FolderItem(), nullptr);
  EXPECT_EQ(drag.FolderItem()->Path(), SoundsFolder() + "/" + latin1);
  // The URL form escapes each odd byte by itself, E9 as %E9 and FF as %FF, while the hyphen and
  // the dot stay as they are.
  EXPECT_NE(drag.FolderItem()->URLPath().Bytes().find("caf%E9-%FF.aiff"), std::string::npos);
}

TEST_F(SoundListTest, ASoundDeletedWhileItPlaysPlaysToItsEnd) {
  // Longer than the other tones, so that there is still sound left to hear after the file is
  // removed.
  Sound("Long.aiff", wbtest::AiffTone(1.0));
  StartActive();
  StartRecorder();
  DoubleClickRow("Long.aiff");
  ASSERT_TRUE(Recorder().WaitForSound(5000));
  std::filesystem::remove(SoundsFolder() + "/Long.aiff");
  // Forgets the sound heard before the removal, so the peak measured next can come only from
  // playing on without the file.
  Recorder().Reset();
  Spin(300);
  EXPECT_GT(Recorder().Peak(), wbtest::SinkRecorder::kThreshold) << "the sound stopped when its file went";
  EXPECT_TRUE(WaitFor([] { return cocoa::sound::PlaybacksInProgress() == 0; }, 5000));
  EXPECT_EQ(NotesWith("cannot"), 0) << ::testing::PrintToString(soundNotes);
}

TEST_F(SoundListTest, TwoHundredDoubleClicksOverlapAndEveryPlayerIsFreed) {
  Sound("Tink.aiff", wbtest::AiffTone(0.15));
  StartActive();
  StartRecorder();
  ASSERT_TRUE(Select("Tink.aiff"));
  // The clicks come only a couple of milliseconds apart, so new playbacks start while earlier ones
  // are still sounding.
  for (int i = 0; i < 200; ++i) {
    MW().SoundListBox_DoubleClick(List());
    Spin(2);
  }
  EXPECT_TRUE(Recorder().WaitForSound(5000));
  ASSERT_TRUE(WaitFor([] { return cocoa::sound::PlaybacksInProgress() == 0; }, 60000))
      << cocoa::sound::PlaybacksInProgress() << " still playing";
  // None was stopped by the next, and none failed to start: each played to its end and its
  // pipeline is freed (PlaybacksInProgress counts them until then).
  EXPECT_EQ(NotesWith(": ended"), 200);
  EXPECT_EQ(NotesWith("cannot"), 0) << ::testing::PrintToString(soundNotes);
  // A click during a run does not lengthen it, but one after it has ended starts another, so the
  // last run may still be finishing here.
  EXPECT_TRUE(SpinUntil([] { return MW().SpeakerTimer().Mode() == 0; }, 1000));
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(SoundListTest, DragCarriesTheSelectedRowsFileOrNothing) {
  Sound("Basso.aiff", kTone);
  Sound("Ping.aiff", kTone);
  StartProgram();
  struct Case {
    const char* name;
    // The cases depend on their order: the second clears the selection the first one made, and the
    // third deletes Basso.aiff for good.
    std::function<void()> lay;
    const char* carried;  // null for nothing
  } cases[] = {
      {"Ping.aiff selected", [&] { Select("Ping.aiff"); }, "Ping.aiff"},
      {"no row selected", [&] { List().SetSelected(List().ListIndex(), false); }, nullptr},
      {"file gone since the fill", [&] {
         Select("Basso.aiff");
         std::filesystem::remove(SoundsFolder() + "/Basso.aiff");
       }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.lay();
    fw::DragItem drag;
    cocoa::TraceRecorder messages;
    EXPECT_TRUE(MW().SoundListBox_DragRow(List(), drag, 1)) << "the answer is always true";
    // Starting a drag must not also open the file manager, so the messages sent meanwhile are
    // searched for the reveal.
    for (const auto& e : messages.Entries()) EXPECT_NE(e.selector, "selectFile:inFileViewerRootedAtPath:");
    if (!c.carried) {
      EXPECT_EQ(drag.FolderItem(), nullptr);
      continue;
    }
    ASSERT_NE(drag.FolderItem(), nullptr);
    const std::string path = SoundsFolder() + "/" + c.carried;
    EXPECT_EQ(drag.FolderItem()->Path(), path);
    // What the drop target is handed: the same forms as a picture.
    const std::unique_ptr<QMimeData> mime(fw::FileDragMimeData(*drag.FolderItem()));
    // Lines of text/uri-list end in CR LF, so the data is trimmed before it is read as a single
    // URI.
    EXPECT_EQ(cocoa::PathFromFileURI(mime->data("text/uri-list").trimmed().toStdString()), path);
    // In this clipboard format of the GNOME file manager the first line names the operation and
    // the URIs follow.
    EXPECT_TRUE(mime->data("x-special/gnome-copied-files").startsWith("copy\n"));
  }
}

TEST_F(SoundListTest, NamesakesThatDifferOnlyInLetterCaseEachStandForTheirOwnFile) {
  const std::vector<std::string> names = {"BEEP.aiff", "Beep.aiff", "beep.aiff"};
  // The tones get the arguments 0.1, 0.2 and 0.3, so the files differ in content and reading the
  // wrong namesake would show in the comparison below.
  for (std::size_t i = 0; i < names.size(); ++i) Sound(names[i], wbtest::AiffTone(0.1 * double(i + 1)));
  StartFileManager();
  StartActive();
  // Needs a file system that tells letter case apart; on one that does not, the three names would
  // be one file.
  ASSERT_EQ(List().ListCount(), 3);
  const std::string dropped = Root().Write("elsewhere/a.mp3", "x");
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    const std::string path = SoundsFolder() + "/" + name;
    ASSERT_TRUE(Select(name));
    fw::DragItem drag;
    MW().SoundListBox_DragRow(List(), drag, 0);
    ASSERT_NE(drag.FolderItem(), nullptr);
    EXPECT_EQ(drag.FolderItem()->Path(), path);
    EXPECT_EQ(wbtest::ReadFile(drag.FolderItem()->Path()), wbtest::ReadFile(path));

    const std::size_t before = Reveals().size();
    fw::DragItem drop;
    drop.SetFolderItem(std::make_shared<fw::FolderItem>(dropped));
    MW().SoundListBox_DropObject(List(), drop, 1);
    ASSERT_TRUE(wbtest::WaitForRecord(record_, before + 1, 5000));
    EXPECT_EQ(Reveals().back(), RevealOf(path));

    MW().SoundListBox_DoubleClick(List());
    // The notes pile up over the passes, so the full path is part of the text searched for: each
    // file must have been played exactly once.
    EXPECT_TRUE(SpinUntil([&] { return NotesWith("playing " + path) == 1; }, 2000))
        << ::testing::PrintToString(soundNotes);
  }

  // A row whose own file is gone falls back to a namesake, as on a disk that ignores case.
  std::filesystem::remove(SoundsFolder() + "/Beep.aiff");
  // The list has not been rebuilt, so the row is still there to select while only BEEP.aiff and
  // beep.aiff remain on disk.
  ASSERT_TRUE(Select("Beep.aiff"));
  fw::DragItem drag;
  MW().SoundListBox_DragRow(List(), drag, 0);
  ASSERT_NE(drag.FolderItem(), nullptr);
  EXPECT_TRUE(drag.FolderItem()->Name() == "beep.aiff") << drag.FolderItem()->Path();
  EXPECT_TRUE(drag.FolderItem()->Exists());
}

TEST_F(SoundListTest, ADroppedAiffOrMp3RevealsTheSelectedRowsSound) {
  Sound("Basso.aiff", kTone);
  Sound("Ping.aiff", kTone);
  StartFileManager();
  StartProgram();
  ASSERT_TRUE(Select("Ping.aiff"));
  const std::string ping = SoundsFolder() + "/Ping.aiff";
  // The table pins down the rule for names: the ending aiff counts even without a dot, as in
  // waveaiff, whereas mp3 needs its dot, so the bare mp3 is refused. Letter case is ignored, and
  // b.aif is too short.
  struct Case {
    const char* dropped;  // null: the drop carries no file
    bool reveals;
  } cases[] = {{"a.mp3", true},  {"b.aif", false},     {"waveaiff", true}, {"c.MP3", true},
               {"notes.txt", false}, {"mp3", false}, {nullptr, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dropped ? c.dropped : "no file");
    fw::DragItem drop;
    if (c.dropped) drop.SetFolderItem(std::make_shared<fw::FolderItem>(Root().Write(std::string("elsewhere/") + c.dropped, "x")));
    const std::size_t before = Reveals().size();
    MW().SoundListBox_DropObject(List(), drop, 1);
    if (c.reveals) {
      ASSERT_TRUE(wbtest::WaitForRecord(record_, before + 1, 5000)) << "the file manager was not asked";
      EXPECT_EQ(Reveals().back(), RevealOf(ping));
    } else {
      // An absent call gives nothing to wait for, so a short pause and an unchanged count stand
      // for it.
      Spin(100);
      EXPECT_EQ(Reveals().size(), before);
    }
  }
  // The filter accepts every name, so this catches both mistakes: a copied file would be an extra
  // entry in the folder, a listed one an extra row.
  EXPECT_EQ(wbtest::RowTexts(List()), FolderOrder(SoundsFolder(), [](const std::string&) { return true; }))
      << "a dropped file is neither listed nor copied";

  // No row selected: the drop reveals nothing.
  List().SetSelected(List().ListIndex(), false);
  fw::DragItem drop;
  // This file was written by the first case above and did cause a reveal there, so the missing
  // selection is the only difference.
  drop.SetFolderItem(std::make_shared<fw::FolderItem>(Root() / "elsewhere/a.mp3"));
  const std::size_t before = Reveals().size();
  MW().SoundListBox_DropObject(List(), drop, 1);
  Spin(100);
  EXPECT_EQ(Reveals().size(), before);
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(SoundListTest, AFileDroppedByAnotherProgramReachesTheHandler) {
  Sound("Ping.aiff", kTone);
  StartFileManager();
  StartProgram();
  ASSERT_TRUE(Select("Ping.aiff"));
  // The space and the # have to be escaped in a URI, where a bare # would start a fragment and cut
  // the path short.
  const std::string dropped = Root().Write("elsewhere/my tune #1.mp3", kTone);
  auto mime = std::make_unique<QMimeData>();
  mime->setData("text/uri-list", QByteArray::fromStdString(fw::FolderItem(dropped).URLPath().Bytes() + "\r\n"));
  QWidget* viewport = static_cast<QAbstractItemView*>(List().Widget())->viewport();
  const QPointF at(20, 20);
  // The events only point to the MIME data and do not own it; sendEvent returns after delivery, so
  // the local object outlives both.
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
  ASSERT_TRUE(wbtest::WaitForRecord(record_, 1, 5000));
  EXPECT_EQ(Reveals().back(), RevealOf(SoundsFolder() + "/Ping.aiff"));
  EXPECT_EQ(cocoa::sound::PlaybacksInProgress(), 0) << "the dropped file is not played";
}

TEST_F(SoundListTest, RowsArePaintedExactlyAsThePictureListsAre) {
  StartProgram();
  // Both lists get the same row height as the 20-pixel test cells, so that row n begins at n * 20
  // in the background picture.
  for (fw::Listbox* list : {&MW().SoundListBox(), &MW().PictureListBox()}) list->_SetProperties({{"DefaultRowHeight", 20}});
  for (std::int64_t row : {0, 3}) {
    SCOPED_TRACE(row);
    QImage cells[2];
    for (int which = 0; which < 2; ++which) {
      cells[which] = QImage(150, 20, QImage::Format_ARGB32_Premultiplied);
      // A new QImage has undefined pixels; without the fill, parts left unpainted could differ
      // between the two cells by chance.
      cells[which].fill(Qt::transparent);
      QPainter painter(&cells[which]);
      fw::Graphics g(painter, 150, 20, nullptr);
      const bool answer = which == 0 ? MW().SoundListBox_CellBackgroundPaint(MW().SoundListBox(), g, row, 0)
                                     : MW().PictureListBox_CellBackgroundPaint(MW().PictureListBox(), g, row, 0);
      EXPECT_FALSE(answer);
    }
    EXPECT_EQ(cells[0], cells[1]);
    // Equal cells alone would also result if neither handler painted, so one pixel is tied to the
    // background picture: y is 10 for row 0 and 3 * 20 + 10 = 70 for row 3.
    EXPECT_EQ(cells[0].pixel(75, 10), ListBack()->Image().pixel(75, int(row) * 20 + 10));
  }
}

// No sound server at all: the speaker still runs and nothing waits for the missing server.
class NoSoundServerTest : public SoundProgramTest {
 protected:
  // googletest calls the function it finds on this class, so this one replaces a set-up of the
  // same name in the base and fills the inherited pointers itself.
  static void SetUpTestSuite() {
    serverFolder_ = new wbtest::TempDir;
    serverFailure_ = new std::string;
    // Names a socket in a fresh folder where nothing listens, so connecting fails. It has to be
    // set before the first sound makes the client library look for a server.
    setenv("PULSE_SERVER", ("unix:" + (*serverFolder_ / "nobody-listens")).c_str(), 1);
    setenv("GST_REGISTRY", WB_BINARY_DIR "/tests/gstreamer-registry.bin", 1);
  }
};

TEST_F(NoSoundServerTest, TheSpeakerRunsAndTheWindowNeverWaits) {
  cocoa::sound::SetStallTimeout(std::chrono::milliseconds(2000));
  Sound("Ping.aiff", kTone);
  StartActive();
  ASSERT_TRUE(Select("Ping.aiff"));
  // Repeated so that a playback still held up by the missing server cannot delay the next
  // double-click or keep the speaker from running again.
  for (int i = 0; i < 3; ++i) {
    const auto started = std::chrono::steady_clock::now();
    MW().SoundListBox_DoubleClick(MW().SoundListBox());
    EXPECT_LT(std::chrono::steady_clock::now() - started, kNoFreeze) << "the window froze";
    EXPECT_EQ(MW().SpeakerTimer().Mode(), 2);
    EXPECT_TRUE(SpinUntil([] { return MW().SpeakerTimer().Mode() == 0; }, 2000)) << "the speaker did not run";
    EXPECT_EQ(MW().SpeakerCanvas().Backdrop(), Speaker0());
  }
  EXPECT_TRUE(WaitFor([] { return cocoa::sound::PlaybacksInProgress() == 0; }, 10000));
  EXPECT_TRUE(messageBoxes.empty());
}
