// The picture list against a fixture system root: what it lists, which row it selects and
// previews, double-click, drag out with and without the Option (Alt) key, drops, row painting, and
// what a user's disk may hold that is no picture.
#include <QAbstractItemView>
#include <QApplication>
#include <QBuffer>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QMainWindow>
#include <QPainter>
#include <QTest>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "ProgramFixture.h"
#include "Watchdog.h"
#include "cocoa/desktop/DesktopPictureBackends.h"
#include "app/ImageResources.h"
#include "cocoa/Runtime.h"
#include "framework/FileDrag.h"
#include "framework/SpecialFolder.h"
#include "main_window/MW.h"

namespace {

using wbtest::FolderOrder;

// Reduces the texts to their raw bytes, so the program's array can be compared directly with row
// texts and folder entries, which are plain strings.
std::vector<std::string> Names(const std::vector<fw::Text>& texts) {
  std::vector<std::string> names;
  for (const auto& t : texts) names.push_back(t.Bytes());
  return names;
}

// Fixture for the tests below. Files written before StartAndFill appear in the first fill; a
// change made on disk afterwards shows up once SetPictureListBox rebuilds the list.
class PictureListTest : public ProgramTest {
 protected:
  // Starts the program and waits for the delayed first fill.
  void StartAndFill() {
    StartProgram();
    // The icon canvas becomes visible after the first fill, so its visibility marks the fill as
    // done. A failed ASSERT here leaves this helper, not the test that called it.
    ASSERT_TRUE(SpinUntil([] { return MW().IconCanvas().Visible(); })) << "the delay timer never fired";
  }
  // Changes the setting without touching the list. Callers run SetPictureListBox afterwards to see
  // the new selection.
  void SetDesktopPictureTo(const std::string& path) {
    // The desktop picture the program will find, set through the platform as the program does.
    MW().SetDesktopImage(fw::Text(path));
  }
  // Writes a picture into the listed folder. Tests give their files different widths, so the width
  // of selectPicture tells which file was really opened.
  std::string Picture(const std::string& name, int width = 64, int height = 48, unsigned rgb = 0x3366CC) {
    return WritePicture(PicturesFolder() + "/" + name, width, height, rgb);
  }
  fw::Listbox& List() { return MW().PictureListBox(); }
};

}  // namespace

// Nine entries go into the folder and five must come out. The name alone decides: the ending must
// be jpg or png after a dot, in either letter case.
TEST_F(PictureListTest, ListsJpgAndPngEntriesInFolderOrder) {
  Picture("Beach.jpg");
  Root().Write("Library/Desktop Pictures/notes.txt", "hello");
  Picture("Sky.png");
  Root().MakeFolder("Library/Desktop Pictures/Old");
  // The longer spelling of the extension is not listed, though the file holds a real picture.
  Picture("Photo.jpeg");
  Picture("archive.tar.jpg");
  Root().Write("Library/Desktop Pictures/jpg", "no dot");
  // A folder whose name ends in .png gets a row like a file, while the folder Old above does not.
  Root().MakeFolder("Library/Desktop Pictures/Album.png");
  Picture("SHOUT.JPG");
  StartAndFill();

  // The order of directory entries depends on the file system, so the expected list is read from
  // the folder itself instead of being written out in sorted form.
  const auto expected = FolderOrder(PicturesFolder(), [](const std::string& n) {
    return n == "Beach.jpg" || n == "Sky.png" || n == "archive.tar.jpg" || n == "Album.png" || n == "SHOUT.JPG";
  });
  // Guards the expectation itself: if a file had not been created, both lists could be short by
  // the same name and still agree.
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(wbtest::RowTexts(List()), expected);
  EXPECT_EQ(Names(MW().newPictureArray), expected);

  // A rebuild lists each picture once more, not twice, and the array follows the rows.
  Picture("Later.png");
  // Two rebuilds in a row show that old rows are cleared. Appending instead would give 5 + 6 + 6 =
  // 17 rows, not 6.
  MW().SetPictureListBox();
  MW().SetPictureListBox();
  EXPECT_EQ(List().ListCount(), 6);
  EXPECT_EQ(Names(MW().newPictureArray), wbtest::RowTexts(List()));
}

TEST_F(PictureListTest, SelectsAndPreviewsTheDesktopPicturesRow) {
  // The widths 300 and 120 tell the two listed pictures apart, and the 10 pixel file of the same
  // name used below stands for the wrong folder.
  Picture("Beach.jpg", 300, 200, 0xFF0000);
  Picture("Sky.png", 120, 90, 0x0000FF);
  StartProgram();
  // The desktop picture lies in another folder: the match is by file name.
  SetDesktopPictureTo(WritePicture(Root() / "elsewhere/Sky.png", 10, 10));
  MW().SetPictureListBox();
  const auto rows = wbtest::RowTexts(List());
  // If Sky.png had no row, find would return the end and this index would equal the row count,
  // which the selection check then rejects.
  const std::int64_t sky = std::find(rows.begin(), rows.end(), "Sky.png") - rows.begin();
  EXPECT_EQ(List().ListIndex(), sky);
  ASSERT_NE(MW().selectPicture, nullptr);
  EXPECT_EQ(MW().selectPicture->Width(), 120) << "Sky.png of the picture folder was previewed";
  ASSERT_NE(MW().PictureCanvas().Backdrop(), nullptr);
  // The backdrop is a separate image with its own size: 690 wide although the picture shown in it
  // is only 120 wide.
  EXPECT_EQ(MW().PictureCanvas().Backdrop()->Width(), 690);

  // A desktop picture no row names selects row 0; the user's own choice is undone by a rebuild.
  SetDesktopPictureTo(Root().Write("elsewhere/Dune.heic", "heic"));
  // Selects a row by hand first, so that ending on row 0 is the work of the rebuild whenever
  // Sky.png is not already there.
  List().SetSelected(sky, true);
  MW().SetPictureListBox();
  EXPECT_EQ(List().ListIndex(), 0);
  // Which file is in row 0 depends on folder order, so the expected width is chosen by that row's
  // name.
  EXPECT_EQ(MW().selectPicture->Width(), rows[0] == "Sky.png" ? 120 : 300);
}

TEST_F(PictureListTest, AnEmptyFolderLeavesNoRowsNoSelectionAndThePreviewAlone) {
  // The folder exists and is not empty, but holds nothing that qualifies for a row.
  Root().Write("Library/Desktop Pictures/readme.txt", "");
  StartAndFill();
  EXPECT_EQ(List().ListCount(), 0);
  EXPECT_EQ(List().ListIndex(), -1);
  EXPECT_TRUE(MW().newPictureArray.empty());
  EXPECT_EQ(MW().PictureCanvas().Backdrop(), nullptr);
  EXPECT_TRUE(MW().IconCanvas().Visible()) << "the icon canvas is shown after the first fill all the same";
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(PictureListTest, MissingPicturesFolderOrSystemRootLeavesTheListEmpty) {
  std::filesystem::remove_all(PicturesFolder());
  StartAndFill();
  EXPECT_EQ(List().ListCount(), 0);
  // With no row to act on, the double-click must still record which control was used last, and
  // must not fail on the missing selection.
  MW().PictureListBox_DoubleClick(List());
  EXPECT_EQ(MW().selectCanVas.Bytes(), "PictureListBox");
  fw::DragItem drag;
  // The drag handler returns true even when it has nothing to offer; the empty FolderItem is what
  // shows that no file is carried.
  EXPECT_TRUE(MW().PictureListBox_DragRow(List(), drag, 0));
  EXPECT_EQ(drag.FolderItem(), nullptr);
  // Second stage: the parent folder goes as well, and a rebuild must cope with that just as
  // quietly.
  std::filesystem::remove_all(Root() / "Library");
  MW().SetPictureListBox();
  EXPECT_EQ(List().ListCount(), 0);
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(PictureListTest, DoubleClickPreviewsTheSelectedRowAndTakesTheFocus) {
  Picture("Beach.jpg", 200, 100, 0x00FF00);
  Picture("Sky.png", 50, 40, 0x0000FF);
  StartAndFill();
  QMainWindow* top = MW().TopLevelWidget();
  top->activateWindow();
  // A Qt widget reports focus only while its window is active, so the focus checks below would
  // fail without this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  const auto rows = wbtest::RowTexts(List());
  // Picks the row the first fill did not select. Its picture is not yet the previewed one, so the
  // double-click has to change the preview to pass.
  const std::int64_t other = List().ListIndex() == 0 ? 1 : 0;
  List().SetSelected(other, true);
  List().SetFocus();
  MW().PictureListBox_DoubleClick(List());
  EXPECT_EQ(MW().selectPicture->Width(), rows[std::size_t(other)] == "Sky.png" ? 50 : 200);
  EXPECT_TRUE(MW().PictureCanvas().HasFocus());
  EXPECT_EQ(MW().selectCanVas.Bytes(), "PictureListBox");

  // The file is gone since the rebuild: preview, current picture and focus stay as they were.
  const fw::PicturePtr before = MW().selectPicture;
  const fw::PicturePtr backdrop = MW().PictureCanvas().Backdrop();
  List().SetFocus();
  // A different value is planted so the last check proves that the handler writes the name again,
  // even when the file cannot be opened.
  MW().selectCanVas = "SoundListBox";
  std::filesystem::remove(PicturesFolder() + "/" + rows[std::size_t(other)]);
  MW().PictureListBox_DoubleClick(List());
  EXPECT_EQ(MW().selectPicture, before);
  EXPECT_EQ(MW().PictureCanvas().Backdrop(), backdrop);
  EXPECT_TRUE(List().HasFocus());
  EXPECT_EQ(MW().selectCanVas.Bytes(), "PictureListBox");
}

TEST_F(PictureListTest, DragCarriesTheRowsFileOrWithAltRevealsAUserPicture) {
  Picture("Beach.jpg");
  Picture("Moon.jpg");
  Picture("Holiday.jpg");
  StartAndFill();
  const auto rows = wbtest::RowTexts(List());
  auto select = [&](const std::string& name) {
    List().SetSelected(std::find(rows.begin(), rows.end(), name) - rows.begin(), true);
  };
  // The drag handler takes no modifier argument, so the tests hold the key down through key events
  // sent to this window and release it at the end.
  QWindow* window = MW().TopLevelWidget()->windowHandle();

  select("Beach.jpg");
  {
    cocoa::TraceRecorder messages;
    fw::DragItem drag;
    // Row 99 does not exist, yet the drag succeeds: the file comes from the list's selection and
    // not from the row argument.
    EXPECT_TRUE(MW().PictureListBox_DragRow(List(), drag, 99));
    ASSERT_NE(drag.FolderItem(), nullptr);
    EXPECT_EQ(drag.FolderItem()->NativePath().Bytes(), PicturesFolder() + "/Beach.jpg");
    // A plain drag sends no recorded message at all, so nothing is revealed along the way.
    EXPECT_TRUE(messages.Entries().empty());
  }

  QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
  struct Case {
    const char* row;
    bool revealed;
  } cases[] = {{"Moon.jpg", false}, {"Holiday.jpg", true}};
  // Moon.jpg counts as a stock picture and is left alone; Holiday.jpg is the user's and is
  // revealed. In both cases the drag item stays empty.
  for (const auto& c : cases) {
    select(c.row);
    // A fresh recorder for each case keeps the messages of one row out of the count for the next.
    cocoa::TraceRecorder messages;
    fw::DragItem drag;
    EXPECT_TRUE(MW().PictureListBox_DragRow(List(), drag, 0)) << c.row;
    EXPECT_EQ(drag.FolderItem(), nullptr) << "the Option drag carries nothing";
    std::vector<std::string> reveals;
    for (const auto& e : messages.Entries())
      if (e.selector == "selectFile:inFileViewerRootedAtPath:") reveals.push_back(e.arguments[0] + " " + e.arguments[1]);
    if (c.revealed) {
      ASSERT_EQ(reveals.size(), 1u) << c.row;
      // The trace writes string arguments as @"...", so the expected text carries the same
      // wrapping. The second argument is the desktop folder's path.
      EXPECT_EQ(reveals[0], "@\"" + PicturesFolder() + "/Holiday.jpg\" @\"" + fw::SpecialFolder::Desktop()->Path() + "\"");
    } else {
      EXPECT_TRUE(reveals.empty()) << c.row;
    }
  }
  QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
  EXPECT_TRUE(std::filesystem::exists(PicturesFolder() + "/Holiday.jpg")) << "nothing moved";
}

// On Linux `DUP.JPG`, `Dup.jpg` and `dup.jpg` are three files: the row and the drag pick the one whose
// name has the same bytes, and the case-blind match only stands in when no name is the same.
TEST_F(PictureListTest, NamesThatDifferOnlyInLetterCaseAreDifferentFiles) {
  // Widths 30, 40 and 50 stand for the three spellings, and widthOf maps a name back to its width.
  Picture("DUP.JPG", 30, 20, 0xFF0000);
  Picture("Dup.jpg", 40, 20, 0x00FF00);
  Picture("dup.jpg", 50, 20, 0x0000FF);
  StartProgram();
  const auto widthOf = [](const std::string& name) { return name == "DUP.JPG" ? 30 : name == "Dup.jpg" ? 40 : 50; };

  SetDesktopPictureTo(PicturesFolder() + "/Dup.jpg");
  MW().SetPictureListBox();
  ASSERT_EQ(List().ListCount(), 3);
  EXPECT_EQ(List().Text().Bytes(), "Dup.jpg");
  ASSERT_NE(MW().selectPicture, nullptr);
  EXPECT_EQ(MW().selectPicture->Width(), 40) << "Dup.jpg itself was previewed";

  // A desktop picture named in a case no row has still finds a row: the first in folder order.
  const auto rows = wbtest::RowTexts(List());
  // dUP.jpg matches no row byte for byte, so the case-blind match applies. The 10 pixel width
  // would betray a preview of the desktop file in place of the row's.
  SetDesktopPictureTo(WritePicture(Root() / "elsewhere/dUP.jpg", 10, 10));
  MW().SetPictureListBox();
  EXPECT_EQ(List().ListIndex(), 0);
  EXPECT_EQ(MW().selectPicture->Width(), widthOf(rows[0]));

  for (std::int64_t r = 0; r < 3; ++r) {
    List().SetSelected(r, true);
    fw::DragItem drag;
    EXPECT_TRUE(MW().PictureListBox_DragRow(List(), drag, r));
    ASSERT_NE(drag.FolderItem(), nullptr) << rows[r];
    // No drag is started that would take over the mime data, so the test owns it and frees it
    // here.
    std::unique_ptr<QMimeData> carried(fw::FileDragMimeData(*drag.FolderItem()));
    ASSERT_EQ(carried->urls().size(), 1) << rows[r];
    EXPECT_EQ(carried->urls()[0].toLocalFile().toStdString(), PicturesFolder() + "/" + rows[r]);
  }
}

// With the Option key a stock name is not revealed. A row that differs from a stock name only in letter
// case is the user's own picture when the stock picture itself lies beside it, and the stock one otherwise.
TEST_F(PictureListTest, TheOptionDragTellsAStockPictureFromItsNamesakes) {
  // Moon.jpg lies beside moon.jpg, which makes moon.jpg the user's own. SKY.JPG has no such
  // neighbour and is therefore treated as the stock picture.
  Picture("Moon.jpg");
  Picture("moon.jpg");
  Picture("SKY.JPG");
  StartAndFill();
  const auto rows = wbtest::RowTexts(List());
  QWindow* window = MW().TopLevelWidget()->windowHandle();
  QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
  struct Case {
    const char* row;
    bool revealed;
  } cases[] = {{"Moon.jpg", false}, {"moon.jpg", true}, {"SKY.JPG", false}};
  for (const auto& c : cases) {
    List().SetSelected(std::find(rows.begin(), rows.end(), c.row) - rows.begin(), true);
    cocoa::TraceRecorder messages;
    fw::DragItem drag;
    EXPECT_TRUE(MW().PictureListBox_DragRow(List(), drag, 0)) << c.row;
    EXPECT_EQ(drag.FolderItem(), nullptr) << c.row;
    std::vector<std::string> reveals;
    for (const auto& e : messages.Entries())
      if (e.selector == "selectFile:inFileViewerRootedAtPath:") reveals.push_back(e.arguments[0]);
    if (c.revealed) {
      ASSERT_EQ(reveals.size(), 1u) << c.row;
      EXPECT_EQ(reveals[0], "@\"" + PicturesFolder() + "/" + c.row + "\"");
    } else {
      EXPECT_TRUE(reveals.empty()) << c.row;
    }
  }
  QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
}

// Without a desktop whose setting we reach, the desktop picture's name comes from our own record.
// A FIFO in its place must not hang the rebuild: it is ignored, and the list still fills and selects.
TEST_F(PictureListTest, AFifoInPlaceOfTheDesktopPictureRecordDoesNotHangTheRebuild) {
  Picture("Beach.jpg", 30, 20);
  const std::string record = cocoa::desktop::RecordedDesktopPictureFile();
  // The record's folder may not exist yet, and mkfifo does not create parent folders.
  std::filesystem::create_directories(std::filesystem::path(record).parent_path());
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here. It
  // must be in place before the program starts, because the first fill looks up the desktop
  // picture.
  ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);
  // The time limit turns a blocked fill into a reported failure instead of a test run that stands
  // still.
  wbtest::WithinSeconds(10, "the first fill", [&] { StartAndFill(); });
  ASSERT_EQ(List().ListCount(), 1);
  EXPECT_EQ(List().ListIndex(), 0);
  ASSERT_NE(MW().selectPicture, nullptr);
  EXPECT_EQ(MW().selectPicture->Width(), 30);
  EXPECT_TRUE(messageBoxes.empty());
}

// On XFCE the window manager takes Alt with a drag, so the Super key reveals there.
TEST_F(PictureListTest, OnXfceTheSuperKeyDragRevealsAUserPicture) {
  // Set before the program starts, so that everything it does sees XFCE as the desktop.
  const wbtest::ScopedEnv desktop("XDG_CURRENT_DESKTOP", "XFCE");
  Picture("Holiday.jpg");
  StartAndFill();
  List().SetSelected(0, true);
  QWindow* window = MW().TopLevelWidget()->windowHandle();
  // Qt calls the Super key Meta on Linux.
  QTest::keyPress(window, Qt::Key_Meta, Qt::MetaModifier);
  cocoa::TraceRecorder messages;
  fw::DragItem drag;
  EXPECT_TRUE(MW().PictureListBox_DragRow(List(), drag, 0));
  QTest::keyRelease(window, Qt::Key_Meta, Qt::NoModifier);
  EXPECT_EQ(drag.FolderItem(), nullptr) << "the Option drag carries nothing";
  int reveals = 0;
  for (const auto& e : messages.Entries())
    if (e.selector == "selectFile:inFileViewerRootedAtPath:") ++reveals;
  EXPECT_EQ(reveals, 1);
}

// The dropped file only triggers the action: what gets revealed is the picture of the selected
// row, and the dropped file itself is neither listed nor copied.
TEST_F(PictureListTest, ADroppedJpgOrPngRevealsTheSelectedRowsPicture) {
  Picture("Beach.jpg");
  StartAndFill();
  List().SetSelected(0, true);
  struct Case {
    const char* dropped;
    bool reveals;
  } cases[] = {{"image.png", true}, {"photo.jpeg", false}, {"xjpg", true}, {"notes.txt", false}};
  for (const auto& c : cases) {
    const std::string dropped = Root().Write(std::string("elsewhere/") + c.dropped, "x");
    fw::DragItem drop;
    drop.SetFolderItem(std::make_shared<fw::FolderItem>(dropped));
    cocoa::TraceRecorder messages;
    MW().PictureListBox_DropObject(List(), drop, 1);
    // The emptiness check comes first because back() on an empty list is undefined.
    const bool revealed = !messages.Entries().empty() &&
                          messages.Entries().back().selector == "selectFile:inFileViewerRootedAtPath:";
    EXPECT_EQ(revealed, c.reveals) << c.dropped;
    if (revealed) {
      EXPECT_EQ(messages.Entries().back().arguments[0], "@\"" + PicturesFolder() + "/Beach.jpg\"");
    }
  }
  EXPECT_EQ(wbtest::RowTexts(List()), std::vector<std::string>{"Beach.jpg"}) << "a dropped file is not listed";
  EXPECT_FALSE(std::filesystem::exists(PicturesFolder() + "/image.png")) << "nor copied";
}

TEST_F(PictureListTest, AFileDroppedByAnotherProgramReachesTheHandler) {
  Picture("Beach.jpg");
  StartAndFill();
  List().SetSelected(0, true);
  // The space and the # have to be escaped in a URL; an unescaped # would begin a fragment and cut
  // the file name short.
  const std::string dropped = WritePicture(Root() / "elsewhere/my photo #1.png", 8, 8);
  auto* mime = new QMimeData;
  // The text/uri-list format ends each line with CR LF.
  mime->setData("text/uri-list", QByteArray::fromStdString(fw::FolderItem(dropped).URLPath().Bytes() + "\r\n"));
  // An item view receives its drag and drop events on the viewport, not on the outer widget.
  QWidget* viewport = static_cast<QAbstractItemView*>(List().Widget())->viewport();
  const QPointF at(20, 20);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  EXPECT_TRUE(enter.isAccepted());
  cocoa::TraceRecorder messages;
  QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
  ASSERT_FALSE(messages.Entries().empty());
  EXPECT_EQ(messages.Entries().back().arguments[0], "@\"" + PicturesFolder() + "/Beach.jpg\"");
  // Drop events merely point to the mime data, so the test deletes it after the last event is
  // handled.
  delete mime;
}

// Each row shows the strip of the shared back image at its own height, so neighbouring rows join
// without a seam. The list is empty here, and rows are painted all the same.
TEST_F(PictureListTest, RowsArePaintedOverOneListBackThatScrollsWithThem) {
  StartAndFill();
  // A fixed height makes the offsets predictable: row 3 starts at 3 * 20 = 60 in the back image.
  List()._SetProperties({{"DefaultRowHeight", 20}});
  ASSERT_EQ(List().RowHeight(), 20);
  const QImage& back = ListBack()->Image();
  for (std::int64_t row : {0, 3}) {
    QImage cell(150, 20, QImage::Format_ARGB32_Premultiplied);
    // Starts transparent, so a pixel the handler left unpainted would differ from an opaque back
    // image.
    cell.fill(Qt::transparent);
    QPainter painter(&cell);
    fw::Graphics g(painter, cell.width(), cell.height(), nullptr);
    EXPECT_FALSE(MW().PictureListBox_CellBackgroundPaint(List(), g, row, 0));
    painter.end();
    for (int y : {0, 7, 19})
      for (int x : {0, 75, 149})
        EXPECT_EQ(cell.pixel(x, y), back.pixel(x, int(row) * 20 + y)) << "row " << row << " at " << x << "," << y;
  }
}

TEST_F(PictureListTest, WhatIsNoPictureNeverBreaksTheListOrThePreview) {
  Picture("Good.png", 80, 60);
  const std::string pictures = PicturesFolder();
  Root().Write("Library/Desktop Pictures/zero.jpg", "");
  // The explicit length of 30 takes in the 29 written bytes and the terminating zero, so the file
  // also contains a null byte.
  Root().Write("Library/Desktop Pictures/random.jpg", std::string("\x13\x37\xbe\xef random bytes, no picture", 30));
  Root().Write("Library/Desktop Pictures/text.png", "this is text, not a PNG");
  {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    image.save(&buffer, "JPEG");
    // Half a JPEG keeps a valid header but runs out of pixel data. It must be refused like the
    // others, not shown in part.
    Root().Write("Library/Desktop Pictures/truncated.jpg", jpeg.left(jpeg.size() / 2).toStdString());
  }
  Root().MakeFolder("Library/Desktop Pictures/y.jpg");
  ASSERT_EQ(mkfifo((pictures + "/z.jpg").c_str(), 0600), 0);
  StartAndFill();
  // Good.png and the six impostors all get rows, since listing goes by name and does not open the
  // files to judge them.
  EXPECT_EQ(List().ListCount(), 7);

  // Preview Good.png, then double-click every other row: nothing changes, nothing is reported.
  const auto rows = wbtest::RowTexts(List());
  List().SetSelected(std::find(rows.begin(), rows.end(), "Good.png") - rows.begin(), true);
  MW().PictureListBox_DoubleClick(List());
  const fw::PicturePtr good = MW().selectPicture;
  ASSERT_NE(good, nullptr);
  // The clock starts after the first fill, so the limit below covers the double-clicks, drags and
  // final rebuild but not the program's start.
  const auto started = std::chrono::steady_clock::now();
  for (std::int64_t r = 0; r < List().ListCount(); ++r) {
    if (rows[std::size_t(r)] == "Good.png") continue;
    List().SetSelected(r, true);
    MW().PictureListBox_DoubleClick(List());
    EXPECT_EQ(MW().selectPicture, good) << rows[std::size_t(r)];
    fw::DragItem drag;
    // A row that cannot be previewed can still be dragged without trouble.
    EXPECT_TRUE(MW().PictureListBox_DragRow(List(), drag, r));
  }
  // A FIFO put in place of a listed picture after the rebuild must not block either.
  std::filesystem::remove(pictures + "/Good.png");
  ASSERT_EQ(mkfifo((pictures + "/Good.png").c_str(), 0600), 0);
  // No rebuild has happened since the rows were read, so the old index still points to Good.png,
  // whose path now leads to a FIFO.
  List().SetSelected(std::find(rows.begin(), rows.end(), "Good.png") - rows.begin(), true);
  MW().PictureListBox_DoubleClick(List());
  EXPECT_EQ(MW().selectPicture, good);
  MW().SetPictureListBox();
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(PictureListTest, ANameThatIsNotUtf8ListsPreviewsDragsAndReveals) {
  // The byte E9 would open a three-byte UTF-8 sequence but a hyphen follows, and FF never occurs
  // in UTF-8. Any decoding step on the way would therefore alter the name.
  const std::string name = "caf\xe9-\xff.png";  // Latin-1 bytes
  Picture(name, 33, 22);
  StartAndFill();
  ASSERT_EQ(List().ListCount(), 1);
  EXPECT_EQ(List().List(0).Bytes(), name);
  List().SetSelected(0, true);
  MW().PictureListBox_DoubleClick(List());
  ASSERT_NE(MW().selectPicture, nullptr);
  EXPECT_EQ(MW().selectPicture->Width(), 33);
  fw::DragItem drag;
  MW().PictureListBox_DragRow(List(), drag, 0);
  ASSERT_NE(drag.FolderItem(), nullptr);
  EXPECT_EQ(drag.FolderItem()->Path(), PicturesFolder() + "/" + name);
  // The raw bytes are escaped one by one: E9 becomes %E9. Had the name been converted to UTF-8
  // first, the é would read %C3%A9.
  EXPECT_EQ(drag.FolderItem()->URLPath().Bytes().find("caf%E9-%FF.png") != std::string::npos, true)
      << drag.FolderItem()->URLPath().Bytes();
  QTest::keyPress(MW().TopLevelWidget()->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
  cocoa::TraceRecorder messages;
  MW().PictureListBox_DragRow(List(), drag, 0);
  ASSERT_FALSE(messages.Entries().empty());
  EXPECT_EQ(messages.Entries().back().arguments[0], "@\"" + PicturesFolder() + "/" + name + "\"");
  QTest::keyRelease(MW().TopLevelWidget()->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
}

TEST_F(PictureListTest, ARealWallpaperOverTheDefaultImageLimitPreviews) {
  // At 4 bytes a pixel, 6016 * 6016 takes 144,769,024 bytes, about 138 MiB, which is over the 128
  // MiB that Qt 6 image readers allow by default.
  Picture("Huge.png", 6016, 6016, 0x224466);
  StartAndFill();
  ASSERT_NE(MW().selectPicture, nullptr) << "a 6016 by 6016 picture opens";
  EXPECT_EQ(MW().selectPicture->Width(), 6016);
  // The picture has a single colour, so scaling cannot change it. Column 345 is the middle of the
  // 690 pixel backdrop, where the picture must show.
  EXPECT_EQ(MW().PictureCanvas().Backdrop()->Image().pixel(345, 200), QColor(0x224466).rgb());
}
