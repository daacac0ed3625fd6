// The icon gallery: the 61 rows, the first image drawn into the hidden canvas, choices before and
// after the canvas shows, the duplicated names, the "Error" box, a library without
// CGContextDrawImage, rapid changes, every named image of the real icon theme, and icon themes
// that are missing, broken or hold files that do not decode.
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QPainter>
#include <QPalette>
#include <QTimer>

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <set>

#include "ProgramFixture.h"
#include "cocoa/Libraries.h"
#include "cocoa/Runtime.h"
#include "framework/MsgBox.h"
#include "framework/String.h"
#include "main_window/MW.h"

namespace {

// Drives the real main window through its icon popup and compares the pixels that end up on the
// icon canvas. A row set in the popup runs the program's change handling, which asks for the named
// image and sets it as the canvas backdrop, or reports "Error". The first half uses the system's
// icon theme. The second half writes small themes to a temporary folder and reads from the colour
// of the drawn icon which file was picked. The environment variables have to be set before
// StartProgram, because the first row is already drawn while the program starts.
const std::vector<std::string> kRows = {
    "NSComputer", "NSApplicationIcon", "NSBonjour", "NSCaution", "NSColorPanel", "NSDotMac", "NSEveryone",
    "NSFolder", "NSFolderBurnable", "NSFolderSmart", "NSFontPanel", "NSInfo", "NSMobileMe", "NSMultipleDocuments",
    "NSNetwork", "NSPreferencesGeneral", "NSQuickLookTemplate", "NSSlideshowTemplate", "NSStatusAvailable",
    "NSStatusNone", "NSStatusPartiallyAvailable", "NSStatusUnavailable", "NSTrashEmpty", "NSTrashFull", "NSUser",
    "NSUserAccounts", "NSUserGroup", "NSUserGuest", "NSHomeTemplate", "NSBookmarksTemplate",
    "NSMenuOnStateTemplate", "NSMenuMixedStateTemplate", "NSIconViewTemplate", "NSListViewTemplate",
    "NSColumnViewTemplate", "NSFlowViewTemplate", "NSQuickLookTemplate", "NSBluetoothTemplate",
    "NSIChatTheaterTemplate", "NSSlideshowTemplate", "NSActionTemplate", "NSSmartBadgeTemplate", "NSPathTemplate",
    "NSInvalidDataFreestandingTemplate", "NSLockLockedTemplate", "NSLockUnlockedTemplate", "NSGoRightTemplate",
    "NSGoLeftTemplate", "NSRightFacingTriangleTemplate", "NSLeftFacingTriangleTemplate", "NSAddTemplate",
    "NSRemoveTemplate", "NSRevealFreestandingTemplate", "NSFollowLinkFreestandingTemplate",
    "NSEnterFullScreenTemplate", "NSExitFullScreenTemplate", "NSStopProgressTemplate",
    "NSStopProgressFreestandingTemplate", "NSRefreshTemplate", "NSRefreshFreestandingTemplate", "NSShareTemplate",
};

// Services of the original platform with no icon on a free desktop.
const std::set<std::string> kNamesWithoutImage = {"NSDotMac", "NSMobileMe", "NSIChatTheaterTemplate"};

// Finds the first match, so "NSQuickLookTemplate" gives row 16 and not its second row, 36. A name
// that is not in the list gives 61, one past the last row.
std::int64_t RowOf(const std::string& name) {
  return std::int64_t(std::find(kRows.begin(), kRows.end(), name) - kRows.begin());
}

// Counts pixels whose alpha is not zero, faint ones included. A null image has no rows and gives
// 0.
int VisiblePixels(const QImage& image) {
  int visible = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) visible += qAlpha(image.pixel(x, y)) != 0;
  return visible;
}

// Brings pictures to one pixel format so that QImage's == compares them pixel by pixel. A null
// picture becomes a null image, which tests can detect with isNull.
QImage PixelsOf(const fw::PicturePtr& picture) {
  return picture ? picture->Image().convertToFormat(QImage::Format_ARGB32) : QImage();
}

class IconGalleryTest : public ProgramTest {
 protected:
  // Only the system's own data folder: nothing of the machine's /usr/local or the user's.
  IconGalleryTest() : dataDirs_("XDG_DATA_DIRS", "/usr/share") {}

  // Goes through the popup, so the whole change handling runs: the lookup, the backdrop and a
  // possible "Error" box.
  void Choose(const std::string& name) { MW().IcomnPopupMenu().SetListIndex(RowOf(name)); }
  // Asks the window for the image directly at 32 by 32, which leaves the popup's row alone. A name
  // without an image still reports its "Error" here.
  fw::PicturePtr Drawn(const std::string& name) { return MW().GetNSImage(name, 32, 32); }

 private:
  // A member rather than a local of a test, so the value is in place before the test body calls
  // StartProgram and lives as long as the test object.
  wbtest::ScopedEnv dataDirs_;
};

TEST_F(IconGalleryTest, PopupHoldsTheSixtyOneNamesInOrderAndShowsTheFirst) {
  StartProgram();
  fw::PopupMenu& popup = MW().IcomnPopupMenu();
  EXPECT_EQ(wbtest::RowTexts(popup), kRows);
  EXPECT_EQ(popup.ListIndex(), 0);
  EXPECT_EQ(popup.Text().Bytes(), "NSComputer");
  // The first row is handled during the start, so a failed lookup of "NSComputer" would already
  // have left an entry here.
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(IconGalleryTest, FirstImageIsDrawnIntoTheHiddenCanvasAndShownByTheDelayTimer) {
  StartProgram();
  fw::Canvas& canvas = MW().IconCanvas();
  EXPECT_FALSE(canvas.Visible());
  // Keeps the picture object itself, so that the later comparison can tell the same picture from
  // an equal one drawn again.
  const fw::PicturePtr first = canvas.Backdrop();
  ASSERT_NE(first, nullptr) << "the popup's first row reached the change handling";
  EXPECT_EQ(first->Width(), 32);
  EXPECT_EQ(first->Height(), 32);
  // The picture has 32 * 32 = 1024 pixels, so more than 100 visible ones rules out a blank picture
  // of the right size.
  EXPECT_GT(VisiblePixels(PixelsOf(first)), 100) << "an image was drawn, not an empty picture";
  EXPECT_EQ(PixelsOf(first), PixelsOf(Drawn("NSComputer")));

  // The canvas can only appear once the event loop runs, which SpinUntil does while it waits for
  // the condition.
  ASSERT_TRUE(SpinUntil([&] { return canvas.Visible(); }));
  EXPECT_EQ(canvas.Backdrop(), first) << "nobody chose: the same picture is shown";
  EXPECT_TRUE(canvas.Widget()->isVisible());
}

TEST_F(IconGalleryTest, ChoiceBeforeTheTimerFiresIsShownWhenTheCanvasAppears) {
  StartProgram();
  fw::Canvas& canvas = MW().IconCanvas();
  // Makes sure the choice below really comes before the timer; otherwise the test would cover an
  // ordinary change.
  ASSERT_FALSE(canvas.Visible());
  Choose("NSFolder");
  const fw::PicturePtr folder = canvas.Backdrop();
  ASSERT_NE(folder, nullptr);
  ASSERT_TRUE(SpinUntil([&] { return canvas.Visible(); }));
  // The timer has to show the picture chosen meanwhile and not bring back the one drawn at the
  // start.
  EXPECT_EQ(canvas.Backdrop(), folder);
  EXPECT_EQ(PixelsOf(folder), PixelsOf(Drawn("NSFolder")));
  EXPECT_NE(PixelsOf(folder), PixelsOf(Drawn("NSComputer")));
}

TEST_F(IconGalleryTest, DuplicatedNamesDrawTheSameImage) {
  StartProgram();
  fw::PopupMenu& popup = MW().IcomnPopupMenu();
  // Takes zero-based row numbers, since RowOf can only find the first of two equal names. The
  // variables below count from one: quickLook17 is row 16.
  auto drawnAt = [&](std::int64_t row) {
    popup.SetListIndex(row);
    return PixelsOf(MW().IconCanvas().Backdrop());
  };
  const QImage quickLook17 = drawnAt(16), slideshow18 = drawnAt(17);
  const QImage quickLook37 = drawnAt(36), slideshow40 = drawnAt(39);
  // Two null images compare equal, so the comparisons below would prove nothing if the lookups had
  // failed.
  ASSERT_FALSE(quickLook17.isNull());
  ASSERT_FALSE(slideshow18.isNull());
  EXPECT_EQ(quickLook17, quickLook37);
  EXPECT_EQ(slideshow18, slideshow40);
  // Guards against a popup that draws one and the same picture whatever the row.
  EXPECT_NE(quickLook17, slideshow18);
}

TEST_F(IconGalleryTest, EveryNameOfTheThemeDrawsAndOnlyThePlatformServicesAnswerNil) {
  StartProgram();
  std::set<std::string> nil;
  // The set drops the two repeated names, which leaves 59 lookups for the 61 rows.
  for (const std::string& name : std::set<std::string>(kRows.begin(), kRows.end())) {
    // Emptied for each name, so the check below sees just the box of this lookup.
    messageBoxes.clear();
    const fw::PicturePtr picture = Drawn(name);
    if (!picture) {
      nil.insert(name);
      EXPECT_EQ(messageBoxes, std::vector<std::string>{"Error"}) << name;
      continue;
    }
    EXPECT_EQ(picture->Width(), 32) << name;
    EXPECT_EQ(picture->Height(), 32) << name;
    EXPECT_GT(VisiblePixels(PixelsOf(picture)), 20) << name << " is drawn";
  }
  // Compares whole sets, so it fails both when a further name has no image and when one of the
  // three listed names suddenly draws.
  EXPECT_EQ(nil, kNamesWithoutImage) << "Adwaita (adwaita-icon-theme, scripts/deps.sh) has all the others";
}

TEST_F(IconGalleryTest, TemplateImagesAreShapesInTheTextColour) {
  StartProgram();
  // Read after StartProgram, so it is the palette the running program draws with.
  const QColor text = QApplication::palette().color(QPalette::WindowText);
  for (const char* name : {"NSAddTemplate", "NSGoRightTemplate", "NSRefreshTemplate"}) {
    const QImage pixels = PixelsOf(Drawn(name));
    ASSERT_FALSE(pixels.isNull()) << name;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const QRgb p = pixels.pixel(x, y);
        // Skips the soft edges: a partly transparent pixel may have its colour rounded when it is
        // converted from premultiplied alpha.
        if (qAlpha(p) < 255) continue;
        ASSERT_EQ(QColor(p).rgb(), text.rgb()) << name << " at " << x << "," << y;
      }
  }
}

TEST_F(IconGalleryTest, AChangeAsksForTheImageByNameThenForItsPixelsAtTheCanvasSize) {
  StartProgram();
  // Created after the start, so the messages for the first row, "NSComputer", are not among the
  // entries.
  cocoa::TraceRecorder messages;
  Choose("NSFolder");
  std::vector<std::string> sent;
  for (const auto& entry : messages.Entries()) sent.push_back(entry.ToString());
  EXPECT_EQ(sent, (std::vector<std::string>{
                      "[NSImage imageNamed: @\"NSFolder\"]",
                      "[<NSImage NSFolder> CGImageForProposedRect:context:hints: &{0, 0, 32, 32} nil nil]",
                  }));
  // Drops the two messages of "NSFolder", so the count below belongs to the second choice alone.
  messages.Clear();
  Choose("NSMobileMe");
  ASSERT_EQ(messages.Entries().size(), 1u) << "nothing is drawn for a name without an image";
  EXPECT_EQ(messages.Entries()[0].ToString(), "[NSImage imageNamed: @\"NSMobileMe\"]");
}

// The box is the real modal message box: the test reads it and presses its button.
TEST_F(IconGalleryTest, NameWithoutImageShowsTheErrorBoxThenAnEmptyCanvasUntilANameWithOne) {
  // The box runs its own event loop inside Choose, so Choose does not return until the box is
  // closed. The repeating timer fires within that loop, which lets the test answer the box from
  // the same thread.
  StartProgram();
  // Takes away the sink that otherwise collects the texts in messageBoxes, so that a real box
  // opens.
  fw::SetMessageSinkForTesting(nullptr);
  std::vector<std::string> seen;
  QTimer dismisser;
  QObject::connect(&dismisser, &QTimer::timeout, [&] {
    // With no modal window open the cast gives null, and the tick does nothing.
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen.push_back(box->text().toStdString());
      if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->click();
      else box->accept();
    }
  });
  // Has to run before the choice below, as no line of the test is reached while the box is open.
  dismisser.start(20);

  Choose("NSDotMac");
  EXPECT_EQ(seen, std::vector<std::string>{"Error"});
  EXPECT_EQ(MW().IconCanvas().Backdrop(), nullptr) << "cleared once the box was dismissed";

  Choose("NSTrashFull");
  // Still the one box from before: a name with an image opens none.
  EXPECT_EQ(seen.size(), 1u);
  ASSERT_NE(MW().IconCanvas().Backdrop(), nullptr);
  EXPECT_EQ(PixelsOf(MW().IconCanvas().Backdrop()), PixelsOf(Drawn("NSTrashFull")));
}

TEST_F(IconGalleryTest, LibraryWithoutTheDrawingFunctionGoesToTheDefaultReportAndKeepsThePicture) {
  StartProgram();
  Choose("NSFolder");
  // The picture to compare against: the failed change below must leave this very object in place.
  const fw::PicturePtr before = MW().IconCanvas().Backdrop();
  ASSERT_NE(before, nullptr);
  {
    // Takes the function away until the end of this block, so the choice after it can draw again.
    cocoa::ScopedMissingLibraryFunction missing("Cocoa", "CGContextDrawImage");
    Choose("NSInfo");
  }
  // Unlike a name without an image, which clears the canvas, the exception leaves the handling
  // before the backdrop is replaced.
  EXPECT_EQ(MW().IconCanvas().Backdrop(), before);
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_NE(messageBoxes[0].find("FunctionNotFoundException"), std::string::npos) << messageBoxes[0];
  EXPECT_NE(messageBoxes[0].find("CGContextDrawImage"), std::string::npos);
  EXPECT_NE(messageBoxes[0].find("Cocoa"), std::string::npos);
  // The same failure has to appear in the program's event trace, there with its full text.
  const auto& events = trace.Events();
  EXPECT_NE(std::find(events.begin(), events.end(),
                      "UnhandledException FunctionNotFoundException: function CGContextDrawImage not found in "
                      "library Cocoa"),
            events.end());

  Choose("NSCaution");  // looked up afresh: with the function back, it draws
  EXPECT_NE(MW().IconCanvas().Backdrop(), before);
  EXPECT_EQ(PixelsOf(MW().IconCanvas().Backdrop()), PixelsOf(Drawn("NSCaution")));
}

TEST_F(IconGalleryTest, HundredRapidChangesEndOnTheLastChoice) {
  StartProgram();
  fw::PopupMenu& popup = MW().IcomnPopupMenu();
  std::size_t nilChoices = 0;
  for (int i = 1; i <= 100; ++i) {
    // 7 and 61 have no common factor, so the first 61 steps visit each row once, starting with 7,
    // 14, 21. Steps 62 to 100 repeat the rows of steps 1 to 39, and neighbouring steps never land
    // on the same row, so each one is a real change.
    const std::int64_t row = (i * 7) % 61;
    // The rows without an image are 5, 12 and 38. They come up at steps 53, 54 and 49 and are not
    // repeated, so the sum is 3.
    nilChoices += kNamesWithoutImage.count(kRows[std::size_t(row)]);
    popup.SetListIndex(row);
  }
  EXPECT_EQ(messageBoxes.size(), nilChoices);
  // The loop ends on row 29 and "NSUser" is row 24, so this is a change as well.
  popup.SetListIndex(RowOf("NSUser"));
  EXPECT_EQ(PixelsOf(MW().IconCanvas().Backdrop()), PixelsOf(Drawn("NSUser")));
}

// Icon themes laid out by the test, in a data folder of its own.
class FixtureThemes {
 public:
  std::string Base() const { return share_ / "icons"; }
  // The data folder itself; themes lie in its "icons" subfolder, where the icon theme standard
  // looks for them.
  std::string DataDirs() const { return share_.Path(); }

  // Writes the index text as given, which lets the bad-theme cases store broken ones.
  void Index(const std::string& name, const std::string& index) const { share_.Write("icons/" + name + "/index.theme", index); }
  // An index with one folder per entry: "32x32/devices" (fixed), "scalable/devices" (scalable 8 to 512).
  void Theme(const std::string& name, const std::vector<std::string>& folders, const std::string& inherits = "") const {
    // Only the index is written here; the pictures are added separately, so a case can declare a
    // folder and leave it empty.
    std::string index = "[Icon Theme]\nName=" + name + "\n";
    if (!inherits.empty()) index += "Inherits=" + inherits + "\n";
    index += "Directories=";
    for (const auto& folder : folders) index += folder + ",";
    index += "\n";
    for (const auto& folder : folders) {
      index += "\n[" + folder + "]\n";
      if (folder.starts_with("scalable")) {
        index += "Size=16\nMinSize=8\nMaxSize=512\nType=Scalable\n";
        continue;
      }
      // stoi stops at the first character that is no digit, so "16x16@2/devices" gives 16. A
      // folder that starts neither with a digit nor with "scalable" would throw.
      const int size = std::stoi(folder);
      index += "Size=" + std::to_string(size) + "\nType=Fixed\n";
      // The '@' counts only in the size part, before the slash. In "16x16@2/devices" it is at 5
      // and the slash at 7, so one character from 6 is taken and the line reads Scale=2.
      if (const auto at = folder.find('@'); at != std::string::npos && at < folder.find('/'))
        index += "Scale=" + folder.substr(at + 1, folder.find('/') - at - 1) + "\n";
    }
    Index(name, index);
  }
  // One flat colour survives scaling, so the drawn pixels tell which file was used. The side is
  // given apart from the folder name, because a 16x16@2 folder holds pictures of 32 pixels.
  void Png(const std::string& relative, int side, QColor colour) const {
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "PNG");
    // toStdString keeps the zero bytes a PNG contains, as it goes by length.
    share_.Write("icons/" + relative, bytes.toStdString());
  }
  // The rectangle covers the whole drawing, so it gives one flat colour at whatever size it is
  // rendered.
  void Svg(const std::string& relative, const std::string& fill) const {
    share_.Write("icons/" + relative, "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                                      "<rect width='16' height='16' fill='" + fill + "'/></svg>");
  }
  void Bytes(const std::string& relative, const std::string& bytes) const { share_.Write("icons/" + relative, bytes); }
  void Fifo(const std::string& relative) const {
    // mkfifo does not create parent folders. For "Adwaita/32x32/devices/computer.png" the part up
    // to the last slash is made first.
    share_.MakeFolder("icons/" + relative.substr(0, relative.rfind('/')));
    ::mkfifo((share_ / ("icons/" + relative)).c_str(), 0600);
  }

 private:
  wbtest::TempDir share_;
};

// One theme layout and its expected outcome. The layout is a function because the temporary
// folders exist only once the test runs; desktop stays empty unless a case needs the settings of a
// certain desktop.
struct ThemeCase {
  const char* name;
  std::function<void(const FixtureThemes&, const wbtest::TempDir& config)> layOut;
  std::optional<QRgb> drawn;  // the colour NSComputer is drawn in; none: "Error"
  const char* desktop = "";
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const ThemeCase& c, std::ostream* os) { *os << c.name; }

// Builds on ProgramTest and not on IconGalleryTest, whose data folder is the system's.
class IconThemeTest : public ProgramTest, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(IconThemeTest, NSComputerIsDrawnAtThirtyTwoOrAnswersError) {
  const ThemeCase& c = GetParam();
  FixtureThemes themes;
  wbtest::TempDir config;
  // The files have to be there before the program starts, since the start already looks up
  // "NSComputer".
  c.layOut(themes, config);
  wbtest::ScopedEnv dataDirs("XDG_DATA_DIRS", themes.DataDirs());
  wbtest::ScopedEnv configHome("XDG_CONFIG_HOME", config.Path());
  wbtest::ScopedEnv desktop("XDG_CURRENT_DESKTOP", c.desktop);
  // GNOME's settings in XDG_CONFIG_HOME; the schemas from the system, as the data folders are the test's.
  wbtest::ScopedEnv settings("GSETTINGS_BACKEND", "keyfile");
  wbtest::ScopedEnv schemas("GSETTINGS_SCHEMA_DIR", "/usr/share/glib-2.0/schemas");
  StartProgram();
  const fw::PicturePtr picture = MW().IconCanvas().Backdrop();
  // Without an expected colour the canvas must stay empty and exactly one "Error" be reported.
  if (!c.drawn) {
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(messageBoxes, std::vector<std::string>{"Error"});
    return;
  }
  ASSERT_NE(picture, nullptr) << "messages: " << (messageBoxes.empty() ? "" : messageBoxes[0]);
  EXPECT_TRUE(messageBoxes.empty());
  EXPECT_EQ(picture->Width(), 32);
  EXPECT_EQ(picture->Height(), 32);
  const QImage pixels = PixelsOf(picture);
  // Two opposite corners and the middle: a small icon that was placed without being scaled up
  // would leave a corner unpainted.
  for (const QPoint at : {QPoint(0, 0), QPoint(16, 16), QPoint(31, 31)})
    EXPECT_EQ(pixels.pixel(at), *c.drawn) << "at " << at.x() << "," << at.y();
}

// The cases with one flat colour cannot show a flipped image, so this one uses red above blue.
// Scaled from 48 to 32 pixels, the border moves from row 24 to row 16, and rows 3 and 28 lie well
// inside the halves.
TEST_F(ProgramTest, ImagesAreDrawnUpright) {
  FixtureThemes themes;
  themes.Theme("Adwaita", {"48x48/devices"});
  QImage image(48, 48, QImage::Format_ARGB32);
  image.fill(Qt::red);
  // The painter is a temporary that ends with this statement, so the painting is finished before
  // the image is saved.
  QPainter(&image).fillRect(0, 24, 48, 24, Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  image.save(&buffer, "PNG");
  themes.Bytes("Adwaita/48x48/devices/computer.png", bytes.toStdString());
  wbtest::ScopedEnv dataDirs("XDG_DATA_DIRS", themes.DataDirs());
  StartProgram();
  const QImage pixels = PixelsOf(MW().IconCanvas().Backdrop());
  ASSERT_FALSE(pixels.isNull());
  EXPECT_EQ(pixels.pixel(16, 3), QColor(Qt::red).rgb()) << "the top stays on top";
  EXPECT_EQ(pixels.pixel(16, 28), QColor(Qt::blue).rgb());
}

// Clearly different colours, so that a wrong pixel points to the file it came from.
const QColor kBlue(0, 0, 255), kRed(255, 0, 0), kGreen(0, 160, 0), kYellow(255, 255, 0), kCyan(0, 255, 255);

// Which file wins when several would do, and which theme is searched first. Each case expects a
// colour, so a lookup that finds nothing fails too.
INSTANTIATE_TEST_SUITE_P(
    Sizes, IconThemeTest,
    ::testing::Values(
        ThemeCase{"OnlySixteenIsScaledUp",
                  [](const FixtureThemes& themes, const wbtest::TempDir&) {
                    // The 16 pixel file has to be stretched to twice its size to reach all three
                    // sampled points.
                    themes.Theme("Adwaita", {"16x16/devices"});
                    themes.Png("Adwaita/16x16/devices/computer.png", 16, kBlue);
                  },
                  kBlue.rgb()},
        ThemeCase{"TheSmallestLargerSizeIsScaledDown",
                  [](const FixtureThemes& themes, const wbtest::TempDir&) {
                    // By distance alone 24, which is 8 away from 32, would beat 48, which is 16
                    // away. Red shows that scaling down is preferred, and that 48 is taken before
                    // 256.
                    themes.Theme("Adwaita", {"16x16/devices", "24x24/devices", "48x48/devices", "256x256/devices"});
                    themes.Png("Adwaita/16x16/devices/computer.png", 16, kBlue);
                    themes.Png("Adwaita/24x24/devices/computer.png", 24, kGreen);
                    themes.Png("Adwaita/48x48/devices/computer.png", 48, kRed);
                    themes.Png("Adwaita/256x256/devices/computer.png", 256, kYellow);
                  },
                  kRed.rgb()},
        ThemeCase{"TheExactSizeWins",
                  [](const FixtureThemes& themes, const wbtest::TempDir&) {
                    // The scalable folder's range of 8 to 512 includes 32 as well, yet the fixed
                    // folder of exactly that size is expected to win.
                    themes.Theme("Adwaita", {"16x16/devices", "32x32/devices", "48x48/devices", "scalable/devices"});
                    themes.Png("Adwaita/16x16/devices/computer.png", 16, kBlue);
                    themes.Png("Adwaita/32x32/devices/computer.png", 32, kYellow);
                    themes.Png("Adwaita/48x48/devices/computer.png", 48, kRed);
                    themes.Svg("Adwaita/scalable/devices/computer.svg", "#00ff00");
                  },
                  kYellow.rgb()},
        ThemeCase{"ScalableRatherThanScaledUp",
                  [](const FixtureThemes& themes, const wbtest::TempDir&) {
                    // 32 lies within the scalable range of 8 to 512, so the drawing fits without
                    // stretching the 16 pixel file.
                    themes.Theme("Adwaita", {"16x16/devices", "scalable/devices"});
                    themes.Png("Adwaita/16x16/devices/computer.png", 16, kBlue);
                    themes.Svg("Adwaita/scalable/devices/computer.svg", "#00ffff");
                  },
                  kCyan.rgb()},
        ThemeCase{"DoubleScaleSixteenIsThirtyTwoPixels",
                  [](const FixtureThemes& themes, const wbtest::TempDir&) {
                    // Size 16 at scale 2 makes 32 real pixels, an exact fit, so the 48 pixel file
                    // is not needed.
                    themes.Theme("Adwaita", {"16x16@2/devices", "48x48/devices"});
                    themes.Png("Adwaita/16x16@2/devices/computer.png", 32, kCyan);
                    themes.Png("Adwaita/48x48/devices/computer.png", 48, kRed);
                  },
                  kCyan.rgb()},
        ThemeCase{"InheritedThemeOfTheDesktop",
                  [](const FixtureThemes& themes, const wbtest::TempDir& config) {
                    // The Name line in another section must not be mistaken for the theme. Mine
                    // has no computer icon, so its parent is searched, and that before Adwaita,
                    // whose red must not appear.
                    config.Write("kdeglobals", "[General]\nName=x\n\n[Icons]\nTheme=Mine\n");
                    themes.Theme("Mine", {"48x48/apps"}, "Parent");
                    themes.Theme("Parent", {"48x48/devices"});
                    themes.Png("Parent/48x48/devices/computer.png", 48, kGreen);
                    themes.Theme("Adwaita", {"48x48/devices"});
                    themes.Png("Adwaita/48x48/devices/computer.png", 48, kRed);
                  },
                  kGreen.rgb(), "KDE"},
        ThemeCase{"ThemeOfGnomesSettings",
                  [](const FixtureThemes& themes, const wbtest::TempDir& config) {
                    // The keyfile backend stores values in GVariant text form, hence the quotes
                    // around the name. GNOME is the second entry of the colon-separated desktop
                    // value and must still be recognised.
                    config.Write("glib-2.0/settings/keyfile", "[org/gnome/desktop/interface]\nicon-theme='Mine'\n");
                    themes.Theme("Mine", {"32x32/devices"});
                    themes.Png("Mine/32x32/devices/computer.png", 32, kYellow);
                    themes.Theme("Adwaita", {"32x32/devices"});
                    themes.Png("Adwaita/32x32/devices/computer.png", 32, kRed);
                  },
                  kYellow.rgb(), "ubuntu:GNOME"}),
    [](const auto& row) { return std::string(row.param.name); });

// Themes that offer no usable image end in "Error", while damage that can be passed over still
// leads to a picture. Valid PNG files beside a broken index show that the index decides, not the
// files on disk.
INSTANTIATE_TEST_SUITE_P(
    BadThemes, IconThemeTest,
    ::testing::Values(
        ThemeCase{"OnlyHicolor",
                  [](const FixtureThemes& themes, const wbtest::TempDir&) {
                    // The theme is sound but has no computer icon, and an unrelated icon must not
                    // stand in for it.
                    themes.Theme("hicolor", {"48x48/apps"});
                    themes.Png("hicolor/48x48/apps/some-program.png", 48, kRed);
                  },
                  std::nullopt},
        ThemeCase{"NoThemeAtAll", [](const FixtureThemes&, const wbtest::TempDir&) {}, std::nullopt},
        ThemeCase{"BrokenIndexOfTheFallback",
                  [](const FixtureThemes& themes, const wbtest::TempDir&) {
                    // The length is given because the text ends in two zero bytes: 26 characters
                    // and the two zeros make 28. Without it the string would stop at the first
                    // zero.
                    themes.Index("Adwaita", std::string("\x89PNG this is no index\n[[[\n\0\0", 28));
                    themes.Png("Adwaita/48x48/devices/computer.png", 48, kRed);
                  },
                  std::nullopt},
        ThemeCase{"IndexWithoutSizes",
                  [](const FixtureThemes& themes, const wbtest::TempDir&) {
                    // The folder is listed but has no Size, so its picture is not used although it
                    // would decode.
                    themes.Index("Adwaita", "[Icon Theme]\nDirectories=48x48/devices\n[48x48/devices]\nType=Fixed\n");
                    themes.Png("Adwaita/48x48/devices/computer.png", 48, kRed);
                  },
                  std::nullopt},
        ThemeCase{"StrayLinesOfAnIndexAreSkipped",
                  [](const FixtureThemes& themes, const wbtest::TempDir&) {
                    // Neither the line without an equals sign nor the unclosed section name may
                    // keep the proper section after them from being read.
                    themes.Index("Adwaita", "[Icon Theme]\nDirectories=48x48/devices\njunk without equals\n[half\n"
                                            "[48x48/devices]\nSize=48\nType=Fixed\n");
                    themes.Png("Adwaita/48x48/devices/computer.png", 48, kRed);
                  },
                  kRed.rgb()},
        ThemeCase{"BrokenDesktopThemeFallsBack",
                  [](const FixtureThemes& themes, const wbtest::TempDir& config) {
                    config.Write("kdeglobals", "[Icons]\nTheme=Broken\n");
                    // Has no [Icon Theme] section, so the theme does not count. Its red picture
                    // must not be drawn, and Adwaita's green one is expected.
                    themes.Index("Broken", "Directories=48x48/devices\n");
                    themes.Png("Broken/48x48/devices/computer.png", 48, kRed);
                    themes.Theme("Adwaita", {"48x48/devices"});
                    themes.Png("Adwaita/48x48/devices/computer.png", 48, kGreen);
                  },
                  kGreen.rgb(), "KDE"},
        ThemeCase{"DesktopThemeAsAPathIsNoTheme",
                  [](const FixtureThemes& themes, const wbtest::TempDir& config) {
                    // The value is a relative path instead of a theme name, and the lookup is
                    // expected to go on to Adwaita.
                    config.Write("kdeglobals", "[Icons]\nTheme=../../elsewhere\n");
                    themes.Theme("Adwaita", {"48x48/devices"});
                    themes.Png("Adwaita/48x48/devices/computer.png", 48, kGreen);
                  },
                  kGreen.rgb(), "KDE"},
        ThemeCase{"ThemesInheritingEachOther",
                  [](const FixtureThemes& themes, const wbtest::TempDir& config) {
                    config.Write("kdeglobals", "[Icons]\nTheme=Ping\n");
                    // Ping and Pong name each other as parent and neither has the icon, so the
                    // search must notice the circle, leave it and reach Adwaita.
                    themes.Theme("Ping", {"48x48/apps"}, "Pong");
                    themes.Theme("Pong", {"48x48/apps"}, "Ping");
                    themes.Theme("Adwaita", {"48x48/devices"});
                    themes.Png("Adwaita/48x48/devices/computer.png", 48, kGreen);
                  },
                  kGreen.rgb(), "KDE"},
        ThemeCase{"FileThatDoesNotDecode",
                  [](const FixtureThemes& themes, const wbtest::TempDir&) {
                    themes.Theme("Adwaita", {"32x32/devices", "scalable/devices"});
                    // Begins with a proper PNG signature, so a check of the first bytes alone
                    // would accept it. The SVG is cut off too, which leaves no candidate.
                    themes.Bytes("Adwaita/32x32/devices/computer.png", "\x89PNG\r\n\x1a\n truncated");
                    themes.Bytes("Adwaita/scalable/devices/computer.svg", "<svg><rect");
                  },
                  std::nullopt},
        ThemeCase{"FileThatDoesNotDecodeGivesWayToTheNextSize",
                  [](const FixtureThemes& themes, const wbtest::TempDir&) {
                    themes.Theme("Adwaita", {"32x32/devices", "48x48/devices"});
                    // The exact size would win, but its file does not decode, so the search has to
                    // go on to 48 instead of giving up.
                    themes.Bytes("Adwaita/32x32/devices/computer.png", "not a picture");
                    themes.Png("Adwaita/48x48/devices/computer.png", 48, kRed);
                  },
                  kRed.rgb()},
        ThemeCase{"FifoInPlaceOfTheFile",
                  [](const FixtureThemes& themes, const wbtest::TempDir&) {
                    themes.Theme("Adwaita", {"32x32/devices"});
                    // Opening a FIFO for reading normally waits for a writer, and none comes here.
                    // The test can only finish if the program does not wait on it.
                    themes.Fifo("Adwaita/32x32/devices/computer.png");
                  },
                  std::nullopt},
        ThemeCase{"FullyTransparentIcon",
                  [](const FixtureThemes& themes, const wbtest::TempDir&) {
                    themes.Theme("Adwaita", {"32x32/devices"});
                    // This file decodes at the exact size but shows nothing, and is expected to
                    // count as no image.
                    themes.Png("Adwaita/32x32/devices/computer.png", 32, QColor(0, 0, 0, 0));
                  },
                  std::nullopt}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
