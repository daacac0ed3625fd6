// The slideshow, step by step with a seeded random draw: what it draws, what it shows, in which
// order, what a user's disk may hold meanwhile, and that a desktop that never answers does not
// freeze the window.
#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <atomic>
#include <filesystem>
#include <map>
#include <thread>

#include "ProgramFixture.h"
#include "cocoa/NSURL.h"
#include "cocoa/Runtime.h"
#include "framework/Random.h"
#include "main_window/MW.h"
#include "session/PeerService.h"
#include "session/PrivateSessionBus.h"
#include "session/SchemaFolder.h"

namespace {

// Picture i is (10 + i) pixels wide and of its own colour, so each view of it says which it is.
unsigned ColourOf(int i) { return 0x102030u + 0x0F0B07u * unsigned(i); }

class SlideshowTest : public ProgramTest {
 protected:
  void AddPictures(const std::vector<std::string>& names) {
    for (const auto& name : names) {
      const int i = int(index_.size());
      index_[name] = i;
      WritePicture(PicturesFolder() + "/" + name, 10 + i, 10, ColourOf(i));
    }
  }
  void StartAndFill(std::uint64_t seed = 7) {
    StartProgram();
    ASSERT_TRUE(SpinUntil([] { return MW().IconCanvas().Visible(); })) << "the delay timer never fired";
    fw::SetRndSeed(seed);
  }
  void Step() { MW().ScreenTimer_Action(MW().ScreenTimer()); }

  fw::Listbox& List() { return MW().PictureListBox(); }
  std::string Selected() { return List().Text().Bytes(); }
  std::int64_t RowOf(const std::string& name) {
    for (std::int64_t r = 0; r < List().ListCount(); ++r)
      if (List().List(r).Bytes() == name) return r;
    return -1;
  }
  // Which fixture picture the preview and the full-size picture show; -1 for none of them.
  int PreviewShows() {
    const auto backdrop = MW().PictureCanvas().Backdrop();
    if (!backdrop) return -1;
    const QRgb pixel = backdrop->Image().pixel(345, 200) & 0xFFFFFF;
    for (const auto& [name, i] : index_)
      if (pixel == ColourOf(i)) return i;
    return -1;
  }
  int FullSizeShows() { return MW().selectPicture ? MW().selectPicture->Width() - 10 : -1; }
  std::string DesktopPicture() {
    const auto workspace = cocoa::AsObject(objc_msgSend(cocoa::NSClassFromString("NSWorkspace"), cocoa::sel_registerName("sharedWorkspace")));
    const auto screen = cocoa::AsObject(objc_msgSend(cocoa::NSClassFromString("NSScreen"), cocoa::sel_registerName("mainScreen")));
    const auto url = cocoa::AsObject(objc_msgSend(workspace, cocoa::sel_registerName("desktopImageURLForScreen:"), {screen}));
    return cocoa::URLPath(url).value_or("<none>");
  }
  void ExpectAllAgreeOn(const std::string& name) {
    ASSERT_TRUE(index_.count(name)) << name;
    EXPECT_EQ(Selected(), name);
    EXPECT_EQ(PreviewShows(), index_[name]) << "the preview";
    EXPECT_EQ(FullSizeShows(), index_[name]) << "selectPicture at full size";
    EXPECT_EQ(MW().selectPicture->Height(), 10);
    EXPECT_EQ(DesktopPicture(), PicturesFolder() + "/" + name);
  }

  std::map<std::string, int> index_;
};

}  // namespace

TEST_F(SlideshowTest, TwoPicturesAlternate) {
  AddPictures({"One.png", "Two.png"});
  StartAndFill();
  std::string previous = Selected();
  for (int i = 0; i < 20; ++i) {
    Step();
    ASSERT_NE(Selected(), previous) << "step " << i;
    ExpectAllAgreeOn(Selected());
    previous = Selected();
  }
}

TEST_F(SlideshowTest, NeverTheSelectedRowsPictureWhoeverSelectedIt) {
  AddPictures({"A.png", "B.png", "C.png", "D.png"});
  StartAndFill();
  for (int i = 0; i < 300; ++i) {
    if (i % 3 == 0) List().SetSelected(i % List().ListCount(), true);  // the user picks a row now and then
    const std::string before = Selected();
    Step();
    ASSERT_NE(Selected(), before) << "step " << i;
    ASSERT_EQ(PreviewShows(), index_[Selected()]) << "step " << i;
  }
}

TEST_F(SlideshowTest, LongRunDrawsEveryNameAsOftenAsAnyOther) {
  const std::vector<std::string> names{"a.png", "b.png", "c.png", "d.png", "e.png"};
  AddPictures(names);
  StartAndFill(20261221);
  std::map<std::string, int> drawn;
  constexpr int kSteps = 1000;
  for (int i = 0; i < kSteps; ++i) {
    Step();
    ++drawn[Selected()];
  }
  // Chi-square against equal chances, 4 degrees of freedom: 18.47 is exceeded with p = 0.001.
  double chiSquare = 0;
  const double expected = double(kSteps) / double(names.size());
  for (const auto& name : names) {
    EXPECT_GT(drawn[name], 0) << name << " was never drawn";
    chiSquare += (drawn[name] - expected) * (drawn[name] - expected) / expected;
  }
  EXPECT_LT(chiSquare, 18.47);
}

TEST_F(SlideshowTest, StepShowsThenSelectsThenSetsTheDesktopPicture) {
  AddPictures({"One.png", "Two.png", "Three.png"});
  StartAndFill();
  cocoa::TraceRecorder messages;
  Step();
  // The desktop picture is set last.
  const auto entries = messages.Entries();
  ASSERT_FALSE(entries.empty());
  EXPECT_EQ(entries.back().selector, "setDesktopImageURL:forScreen:options:error:");
  ExpectAllAgreeOn(Selected());
}

TEST_F(SlideshowTest, RebuildDuringTheSlideshowIsDrawnFromOnTheNextStep) {
  AddPictures({"One.png", "Two.png"});
  StartAndFill();
  MW().ScreenTimer().SetMode(2);
  AddPictures({"New.png"});
  for (int i = 0; i < 30; ++i) {
    Step();
    ASSERT_NE(Selected(), "New.png") << "not listed before a rebuild";
  }
  MW().Toolbar11_Action(MW().Toolbar11(), *MW().Toolbar11().ButtonItem1);
  bool shown = false;
  for (int i = 0; i < 30 && !shown; ++i) {
    Step();
    shown = Selected() == "New.png";
  }
  EXPECT_TRUE(shown);
  ExpectAllAgreeOn("New.png");
}

TEST_F(SlideshowTest, CaseOnlyNamesakesAreThreePicturesAndEachSelectsItsOwnRow) {
  AddPictures({"DUP.JPG.png", "Dup.jpg.png", "dup.jpg.png"});
  StartAndFill();
  std::map<std::string, int> drawn;
  for (int i = 0; i < 60; ++i) {
    const std::string before = Selected();
    Step();
    ASSERT_NE(Selected(), before);
    ExpectAllAgreeOn(Selected());
    EXPECT_EQ(List().ListIndex(), RowOf(Selected())) << "the row of exactly that name";
    ++drawn[Selected()];
  }
  EXPECT_EQ(drawn.size(), 3u) << "a namesake in another case is drawn too";
}

// ---- what the step has no picture to show for ---------------------------------------------------

TEST_F(SlideshowTest, NothingToDrawSkipsTheStep) {
  StartAndFill();
  Step();  // an empty list
  EXPECT_EQ(List().ListCount(), 0);
  EXPECT_EQ(MW().selectPicture, nullptr);
  AddPictures({"Only.png"});
  MW().SetPictureListBox();
  ASSERT_EQ(Selected(), "Only.png");
  const std::string desktop = DesktopPicture();
  QElapsedTimer clock;
  clock.start();
  Step();  // the one name is the selected one
  EXPECT_LT(clock.elapsed(), 1000) << "no waiting for a name that cannot come";
  EXPECT_EQ(Selected(), "Only.png");
  EXPECT_EQ(DesktopPicture(), desktop);
  EXPECT_TRUE(messageBoxes.empty());
}

struct SpoiltCase {
  const char* name;
  void (*spoil)(const std::string& file);
};

class SpoiltPictureTest : public SlideshowTest, public ::testing::WithParamInterface<SpoiltCase> {};

TEST_P(SpoiltPictureTest, SpoiltPictureSkipsItsStepAndTheSlideshowGoesOn) {
  AddPictures({"Keep.png", "Spoilt.png"});
  StartAndFill();
  List().SetSelected(RowOf("Keep.png"), true);
  MW().PictureListBox_DoubleClick(List());
  const std::string desktop = DesktopPicture();
  GetParam().spoil(PicturesFolder() + "/Spoilt.png");
  Step();  // the only name to draw is the spoilt one
  EXPECT_EQ(Selected(), "Keep.png");
  EXPECT_EQ(PreviewShows(), index_["Keep.png"]);
  EXPECT_EQ(FullSizeShows(), index_["Keep.png"]);
  EXPECT_EQ(DesktopPicture(), desktop);
  // Another picture to draw: the slideshow goes on with it.
  AddPictures({"Fresh.png"});
  MW().SetPictureListBox();
  List().SetSelected(RowOf("Keep.png"), true);
  bool fresh = false;
  for (int i = 0; i < 30 && !fresh; ++i) {
    Step();
    fresh = Selected() == "Fresh.png";
    List().SetSelected(RowOf("Keep.png"), true);
  }
  EXPECT_TRUE(fresh);
  EXPECT_TRUE(messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    WhileItRuns, SpoiltPictureTest,
    ::testing::Values(SpoiltCase{"Deleted", [](const std::string& f) { std::filesystem::remove(f); }},
                      SpoiltCase{"ReplacedByAFifo",
                                 [](const std::string& f) {
                                   std::filesystem::remove(f);
                                   ::mkfifo(f.c_str(), 0644);
                                 }},
                      SpoiltCase{"Broken",
                                 [](const std::string& f) {
                                   std::filesystem::resize_file(f, 40);  // a truncated PNG
                                 }},
                      SpoiltCase{"ReplacedByAFolder",
                                 [](const std::string& f) {
                                   std::filesystem::remove(f);
                                   std::filesystem::create_directory(f);
                                 }}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SlideshowTest, MissingFolderSkipsEveryStep) {
  AddPictures({"One.png", "Two.png"});
  StartAndFill();
  const std::string selected = Selected();
  std::filesystem::rename(Root() / "Library", Root() / "Library gone");
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(Selected(), selected);
  std::filesystem::rename(Root() / "Library gone", Root() / "Library");
  Step();
  EXPECT_NE(Selected(), selected) << "the slideshow goes on once the folder is back";
  EXPECT_TRUE(messageBoxes.empty());
}

// ---- a desktop that never answers ----------------------------------------------------------------

struct HungDesktop {
  const char* name;
  const char* currentDesktop;
  const char* busName;  // the service that has hung
  bool gsettings;       // GNOME's schemas, through dconf
};

class HungDesktopTest : public SlideshowTest, public ::testing::WithParamInterface<HungDesktop> {
 protected:
  void SetUp() override {
    const HungDesktop& desktop = GetParam();
    std::string failure;
    if (desktop.gsettings) {
      const std::string schemas = Root() / "schemas";
      ASSERT_TRUE(wbtest::CompileGnomeSchemas(schemas, failure)) << failure;
      const std::string runtime = Root().MakeFolder("runtime");
      ::chmod(runtime.c_str(), 0700);
      env_.push_back(std::make_unique<wbtest::ScopedEnv>("GSETTINGS_SCHEMA_DIR", schemas));
      env_.push_back(std::make_unique<wbtest::ScopedEnv>("GSETTINGS_BACKEND", "dconf"));
      env_.push_back(std::make_unique<wbtest::ScopedEnv>("XDG_RUNTIME_DIR", runtime));
      env_.push_back(std::make_unique<wbtest::ScopedEnv>("XDG_DATA_DIRS", Root() / "data"));
    }
    // dconf's connection ends the process when its bus goes: the bus lives as long as the process.
    static wbtest::PrivateSessionBus* const bus = new wbtest::PrivateSessionBus;
    ASSERT_TRUE(bus->Start(Root().MakeFolder("bus"), failure)) << failure;
    ASSERT_TRUE(peer_.Start(WB_SILENT_PEER, {"--name", desktop.busName, "--record", record_}, desktop.busName, failure))
        << failure;
    env_.push_back(std::make_unique<wbtest::ScopedEnv>("XDG_CURRENT_DESKTOP", desktop.currentDesktop));
  }
  wbtest::PeerService peer_;
  std::string record_ = Root() / "unanswered-calls.txt";
  std::vector<std::unique_ptr<wbtest::ScopedEnv>> env_;
};

TEST_P(HungDesktopTest, WindowAnswersWithinATenthOfASecondWhileTheSlideshowRuns) {
  AddPictures({"One.png", "Two.png", "Three.png"});
  StartAndFill();
  // Events posted from another thread every 5 ms: how long each waits for the window's thread.
  // What the events share outlives the test body, in case one is handled after it.
  struct Waits {
    std::atomic<bool> running{true};
    std::atomic<qint64> longest{0};
    std::atomic<int> handled{0};
    QElapsedTimer clock;
  };
  const auto waits = std::make_shared<Waits>();
  waits->clock.start();
  std::thread poster([waits] {
    while (waits->running) {
      const qint64 posted = waits->clock.nsecsElapsed();
      QMetaObject::invokeMethod(QCoreApplication::instance(), [waits, posted] {
        const qint64 waited = waits->clock.nsecsElapsed() - posted;
        if (waited > waits->longest) waits->longest = waited;
        ++waits->handled;
      }, Qt::QueuedConnection);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  MW().ScreenTimer().SetPeriod(150);
  MW().Toolbar11_Action(MW().Toolbar11(), *MW().Toolbar11().ButtonItem3);
  EXPECT_EQ(MW().ScreenTimer().Mode(), 2);
  std::map<std::string, int> shown;
  SpinUntil([&] {
    ++shown[Selected()];
    return false;
  }, 3000);
  MW().Toolbar11_Action(MW().Toolbar11(), *MW().Toolbar11().ButtonItem3);
  MW().SetPictureListBox();  // a rebuild reads the desktop picture again
  Spin(100);
  waits->running = false;
  poster.join();
  Spin(50);
  EXPECT_GT(waits->handled.load(), 100);
  EXPECT_LT(waits->longest.load() / 1000000, 100) << "milliseconds an event waited";
  std::printf("longest wait of an event: %.1f ms over %d events\n", double(waits->longest.load()) / 1e6,
              waits->handled.load());
  EXPECT_GE(shown.size(), 3u) << "the slideshow went on, one picture after another";
  EXPECT_FALSE(wbtest::RecordLines(record_).empty()) << "the desktop was asked";
  EXPECT_EQ(MW().GetDesktopImageName().Bytes(), List().Text().Bytes()) << "what was last set is what the window knows";
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, HungDesktopTest,
    ::testing::Values(HungDesktop{"Xfconf", "XFCE", "org.xfce.Xfconf", false},
                      HungDesktop{"PlasmaShell", "KDE", "org.kde.plasmashell", false},
                      HungDesktop{"Dconf", "GNOME", "ca.desrt.dconf", true}),
    [](const auto& row) { return std::string(row.param.name); });
