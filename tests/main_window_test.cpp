// The main window as it opens: its settings, its 21 controls with their names, indexes, places and
// visibility, its toolbar, and the program's file types.
#include <QMainWindow>
#include <QAction>

#include <algorithm>
#include <QHelpEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <map>

#include "ProgramFixture.h"
#include "app/FileTypes.h"
#include "app/ImageResources.h"
#include "cocoa/Bundle.h"
#include "framework/FileType.h"
#include "framework/PopupMenu.h"
#include "framework/WindowRegistry.h"
#include "main_window/MW.h"

namespace {

// Starts the program through the ProgramTest fixture and compares the opened window, its controls,
// toolbar and registered file types with tables of expected values. The tables are walked by
// position, so the order of their rows is part of what is checked. Most tests call StartProgram
// first and then read the state through MW(). Two must prepare something before it: the popup test
// hooks the trace to look at controls during construction, and the missing-pictures test swaps the
// bundle folder before any picture is opened. The state read is that of a freshly started window,
// before its timers have fired, unless a test waits for more.
struct Place {
  const char* name;
  std::int64_t index;
  const char* className;
  int left, top, width, height;
  bool visible;
};

// The Index() expected of a control that stands alone; the seven Labels share one name and are
// told apart by 0 to 6.
constexpr std::int64_t kNone = fw::kNoIndex;

// Rows follow the order of MW().Controls(), so the Labels are not together: 3 and 4 come before
// the second popup, 5 and 6 at the end. A width of 0 marks the timers and the toolbar, whose place
// and visibility columns are not compared.
constexpr Place kControls[] = {
    {"PictureListBox", kNone, "Listbox", 5, 44, 150, 400, true},
    {"SoundListBox", kNone, "Listbox", 844, 44, 150, 400, true},
    {"Labels", 0, "MW.Labels", 10, 10, 179, 25, true},
    {"Labels", 1, "MW.Labels", 428, 9, 100, 25, true},
    {"Labels", 2, "MW.Labels", 809, 11, 110, 25, true},
    {"SpeakerCanvas", kNone, "Canvas", 743, 4, 22, 36, true},
    {"SpeakerTimer", kNone, "Timer", 0, 0, 0, 0, false},
    {"Toolbar11", kNone, "Toolbar", 0, 0, 0, 0, true},
    {"SpeakerCanvas1", kNone, "Canvas", 764, 4, 36, 36, true},
    {"ScreenTimer", kNone, "Timer", 0, 0, 0, 0, false},
    {"PictureCanvas", kNone, "Canvas", 155, 43, 690, 400, true},
    {"DelayTimer", kNone, "Timer", 0, 0, 0, 0, false},
    {"Rectangle1", kNone, "Rectangle", 2, 444, 996, 3, true},
    {"IconCanvas", kNone, "Canvas", 735, 461, 32, 32, false},
    {"IcomnPopupMenu", kNone, "PopupMenu", 788, 471, 199, 21, true},
    {"Labels", 3, "MW.Labels", 844, 447, 110, 25, true},
    {"Labels", 4, "MW.Labels", 531, 446, 110, 25, true},
    {"IcomnPopupMenu1", kNone, "PopupMenu", 477, 465, 199, 27, true},
    {"IcomnPopupMenu2", kNone, "PopupMenu", 260, 464, 199, 27, true},
    {"Labels", 5, "MW.Labels", 310, 445, 110, 25, true},
    {"Labels", 6, "MW.Labels", 122, 466, 130, 25, true},
};

}  // namespace

TEST_F(ProgramTest, WindowOpensWithItsSettings) {
  StartProgram();
  // The word class is needed because the function MW hides the type of the same name.
  class MW& window = MW();
  EXPECT_EQ(&window, &MW()) << "later calls construct nothing";
  // Startup and the calls above all reach one window, so the trace holds a single construction.
  EXPECT_EQ(std::count(trace.Events().begin(), trace.Events().end(), "Window.Construct MW.MW"), 1);
  EXPECT_EQ(window.Width(), 1000);
  EXPECT_EQ(window.Height(), 500);
  EXPECT_EQ(window.Title().Bytes(), "Wendlebrook");
  EXPECT_TRUE(window.HasBackColor());
  EXPECT_EQ(window.BackColor(), fw::Color::FromRGB(0xE6E6E6));
  EXPECT_FALSE(window.Resizeable());
  QMainWindow* top = window.TopLevelWidget();
  EXPECT_EQ(top->windowTitle(), "Wendlebrook");
  // Equal minimum and maximum sizes are how Qt fixes a window's size.
  EXPECT_EQ(top->minimumSize(), top->maximumSize()) << "the user cannot resize it";
  EXPECT_EQ(window.ContentWidget()->size(), QSize(1000, 500));
  ASSERT_NE(window.Backdrop(), nullptr);
  // Compares the picture objects, not their pixels: the window must hold the one that WindowBack()
  // keeps.
  EXPECT_EQ(window.Backdrop(), WindowBack());
  // A new window's shared state, before any picture list fill.
  EXPECT_EQ(window.selectPicture, nullptr);
  EXPECT_EQ(window.timerCounter, 0);
  EXPECT_TRUE(window.selectCanVas.IsEmpty());
  EXPECT_EQ(window.systemDTPictureArray.size(), 51u) << "filled when the picture list opened";
  EXPECT_TRUE(window.newPictureArray.empty());
}

TEST_F(ProgramTest, TwentyOneControlsInTheirOrderAndPlaces) {
  StartProgram();
  const auto controls = MW().Controls();
  // Stops the test on a mismatch, since the loop below indexes kControls by the position in
  // controls and would run past its end if there were more.
  ASSERT_EQ(controls.size(), std::size(kControls));
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Place& expected = kControls[i];
    const fw::Control& control = *controls[i];
    SCOPED_TRACE(std::string(expected.name) + " " + std::to_string(expected.index));
    EXPECT_EQ(control.Name().Bytes(), expected.name);
    EXPECT_EQ(control.Index(), expected.index);
    EXPECT_STREQ(control.ClassName(), expected.className);
    // The pointer cast gives null for a control that is not a RectControl, which skips the place
    // checks instead of throwing. The width test also skips the rows that carry no place.
    if (const auto* rect = dynamic_cast<const fw::RectControl*>(&control); rect && expected.width > 0) {
      EXPECT_EQ(rect->Left(), expected.left);
      EXPECT_EQ(rect->Top(), expected.top);
      EXPECT_EQ(rect->Width(), expected.width);
      EXPECT_EQ(rect->Height(), expected.height);
      EXPECT_EQ(rect->Visible(), expected.visible);
      // The control's own numbers and the Qt widget's geometry are checked separately, since one
      // could change without the other.
      EXPECT_EQ(rect->Widget()->geometry(), QRect(expected.left, expected.top, expected.width, expected.height));
    }
  }
  for (std::int64_t i = 0; i < 7; ++i) EXPECT_EQ(MW().Labels(i).Index(), i);
  EXPECT_EQ(MW().Labels(0).Text().Bytes(), "ディスクトップ画像(Jpg/Png)");
  EXPECT_EQ(MW().Labels(6).Text().Bytes(), "カーソルが変化します");
  // Compares addresses: repeated calls must give the same control, not a new or copied one.
  EXPECT_EQ(&MW().PictureCanvas(), &MW().PictureCanvas());
  EXPECT_EQ(MW().SpeakerCanvas().Backdrop(), Speaker0());
  EXPECT_EQ(MW().SpeakerCanvas1().Backdrop(), Actions());
  // The icon popup's first image, drawn while the canvas is still hidden.
  ASSERT_NE(MW().IconCanvas().Backdrop(), nullptr);
  EXPECT_EQ(MW().IconCanvas().Backdrop()->Width(), 32);
  EXPECT_EQ(MW().IconCanvas().Backdrop()->Height(), 32);
  EXPECT_EQ(MW().SpeakerTimer().Mode(), 0);
  EXPECT_EQ(MW().SpeakerTimer().Period(), 10);
  EXPECT_EQ(MW().ScreenTimer().Mode(), 0);
  EXPECT_EQ(MW().ScreenTimer().Period(), 6000);
  EXPECT_EQ(MW().DelayTimer().Period(), 500);
  EXPECT_EQ(MW().DelayTimer().Mode(), 1) << "the picture list's Open made it fire once";
  // This must be read before DelayTimer fires, so nothing that lets the event loop run for long
  // may come between StartProgram and this line.
  EXPECT_EQ(MW().PictureListBox().ListCount(), 0) << "the list fills only when the delay timer fires";
}

TEST_F(ProgramTest, ToolbarItemsInOrderWithHelpTagsAndSharedIcons) {
  StartProgram();
  Toolbar1& toolbar = MW().Toolbar11();
  struct Item {
    const char* name;
    std::int64_t style;
    const char* caption;
    bool hasHelpTag;
  } expected[] = {
      {"ToolItem2", 5, "名称未設定", false},          {"ToolItem1", 5, "名称未設定", false},
      {"ButtonItem1", 0, "ピクチャーリスト更新", false}, {"ButtonItem0", 0, "ピクチャーフォルダを開く", true},
      {"ToolItem5", 1, "名称未設定", false},          {"ButtonItem2", 0, "デスクトップに設定", true},
      {"ButtonItem3", 2, "スクリーンセイバー", true},  {"ButtonItem4", 0, "リソースのファイルを抽出", true},
      {"ToolItem11", 1, "名称未設定", false},         {"ButtonItem5", 0, "サウンドフォルダを開く", false},
      {"ButtonItem6", 0, "サウンドリスト更新", false},
  };
  ASSERT_EQ(toolbar.Count(), std::size(expected));
  for (std::size_t i = 0; i < toolbar.Count(); ++i) {
    // A cast to a reference throws when the item is not a ToolButton, so a wrong kind of item ends
    // the test here.
    const auto& item = dynamic_cast<const fw::ToolButton&>(toolbar.Item(i));
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(item.Name().Bytes(), expected[i].name);
    EXPECT_EQ(item.Style(), expected[i].style);
    EXPECT_EQ(item.Caption().Bytes(), expected[i].caption);
    EXPECT_EQ(!item.HelpTag().IsEmpty(), expected[i].hasHelpTag);
    EXPECT_TRUE(item.Enabled());
    // Styles 0 and 2 must have an icon and styles 1 and 5 must have none. An icon on a ToolItem
    // row fails just as a missing one on a button does.
    EXPECT_EQ(item.Icon() != nullptr, item.Style() == 0 || item.Style() == 2);
  }
  EXPECT_EQ(toolbar.ButtonItem2->HelpTag().Bytes(), "表示画像をディスクトップ画像に設定します。");
  // The two update buttons share one picture object, and so do the two that open a folder, as the
  // accessors hand out their kept picture.
  EXPECT_EQ(toolbar.ButtonItem1->Icon(), toolbar.ButtonItem6->Icon());
  EXPECT_EQ(toolbar.ButtonItem0->Icon(), toolbar.ButtonItem5->Icon());
  EXPECT_EQ(toolbar.ButtonItem1->Icon(), Reread());
  // ButtonItem3 is the one row of style 2, the kind that stays pressed, which Qt expresses as a
  // checkable action.
  EXPECT_TRUE(toolbar.ButtonItem3->Action()->isCheckable());
  EXPECT_EQ(toolbar.ToolBarWidget()->parentWidget(), MW().TopLevelWidget()) << "the window's own toolbar";
}

// What the toolkit shows when the pointer rests on a button: the help tag for the four that have one,
// and no tip at all (not the caption) for the others.
TEST_F(ProgramTest, OnlyTheButtonsWithAHelpTagShowATip) {
  StartProgram();
  Toolbar1& toolbar = MW().Toolbar11();
  QMainWindow* top = MW().TopLevelWidget();
  top->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(top));
  // Keyed by item name. A button whose name is not here is expected to show no tip, so adding a
  // help tag to the toolbar needs an entry here too.
  const std::map<std::string, std::string> tips = {
      {"ButtonItem0", "ディスクトップピクチャーフォルダを開いて編集します。"},
      {"ButtonItem2", "表示画像をディスクトップ画像に設定します。"},
      {"ButtonItem3", "スクリーセイバー用な動きをします。"},
      {"ButtonItem4", "ターミナルを起動して、拡張子で指定したすべてのファイルを抽出します。"},
  };
  int buttons = 0;
  for (std::size_t i = 0; i < toolbar.Count(); ++i) {
    const fw::ToolItem& item = toolbar.Item(i);
    auto* button = qobject_cast<QToolButton*>(toolbar.ToolBarWidget()->widgetForAction(item.Action()));
    // Items that the toolbar does not show as a QToolButton are passed over; they have nothing to
    // hover.
    if (!button) continue;
    ++buttons;
    SCOPED_TRACE(item.Name().Bytes());
    QToolTip::hideText();
    // Qt may take a moment to hide a tip. Without this wait, the previous button's tip could still
    // be up and be taken for this one's.
    ASSERT_TRUE(SpinUntil([] { return !QToolTip::isVisible(); }));
    const QPoint at(button->width() / 2, button->height() / 2);
    // Sending the help event directly takes the place of resting the pointer, so the test does not
    // depend on the real cursor or on the toolkit's hover delay.
    QHelpEvent hover(QEvent::ToolTip, at, button->mapToGlobal(at));
    QCoreApplication::sendEvent(button, &hover);
    const auto tip = tips.find(item.Name().Bytes());
    if (tip == tips.end()) {
      EXPECT_FALSE(QToolTip::isVisible()) << "shows " << QToolTip::text().toStdString();
    } else {
      EXPECT_TRUE(QToolTip::isVisible());
      EXPECT_EQ(QToolTip::text().toStdString(), tip->second);
    }
  }
  // Of the 11 items, the four of style 1 or 5 are not buttons, which leaves 7. Without this count
  // the loop could skip everything and still pass.
  EXPECT_EQ(buttons, 7);
  QToolTip::hideText();
}

// The popups come with no rows: their records' ListIndex of 0 selects nothing until their Open
// handlers fill them. Looked at while the later controls are still being added.
TEST_F(ProgramTest, ThePopupsAreEmptyUntilTheirOpen) {
  std::vector<std::string> seen;
  std::string controlsSeenBeforeOpen;
  // The hook has to be in place before StartProgram, because the controls are added while the
  // window is being constructed. IcomnPopupMenu2 is 19th of 21, so the additions of Labels 5 and 6
  // still get to look at it.
  trace.OnEvent("Window.AddControl", [&] {
    // The list of open windows may still be empty when an event arrives, so the hook then does
    // nothing. Otherwise it takes the last window in the list.
    const std::shared_ptr<fw::Window> window = fw::OpenWindows().empty() ? nullptr : fw::OpenWindows().back();
    if (!window) return;
    for (const char* name : {"IcomnPopupMenu", "IcomnPopupMenu1", "IcomnPopupMenu2"}) {
      const auto* popup = dynamic_cast<const fw::PopupMenu*>(window->_ControlByName(name));
      // A popup that has not been added yet is skipped. One that has is noted as name, row count
      // and selected index, for example "IcomnPopupMenu1 0 -1".
      if (popup) seen.push_back(std::string(name) + " " + std::to_string(popup->ListCount()) + " " +
                                std::to_string(popup->ListIndex()));
    }
  });
  StartProgram();
  ASSERT_FALSE(seen.empty()) << "the popups were looked at before the window opened";
  // The leading space matters: "IcomnPopupMenu1 10 -1" ends with "0 -1" but not with " 0 -1", so
  // ten rows are not taken for none.
  for (const std::string& state : seen) EXPECT_TRUE(state.ends_with(" 0 -1")) << state;
  // Makes sure that each popup was seen at least once. The space added to the name keeps
  // "IcomnPopupMenu" from being satisfied by an entry for "IcomnPopupMenu1".
  for (const char* name : {"IcomnPopupMenu", "IcomnPopupMenu1", "IcomnPopupMenu2"})
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const std::string& s) { return s.starts_with(std::string(name) + " "); }))
        << name << " existed before the Open events";
}

TEST_F(ProgramTest, FileTypesAreRegisteredInOrder) {
  StartProgram();
  ASSERT_EQ(FileTypes::pAllFileTypes.size(), 3u);
  EXPECT_EQ(FileTypes::pAllFileTypes[0], FileTypes::Text());
  EXPECT_EQ(FileTypes::pAllFileTypes[1], FileTypes::Pict());
  EXPECT_EQ(FileTypes::pAllFileTypes[2], FileTypes::Sound());
  struct Expected {
    const char *name, *extensions, *macType, *macCreator;
  } expected[] = {{"text", ".tex", "TEXT", "R*ch"}, {"image/png", ".png", "PNGf", ""}, {"sound/aiff", ".aiff", "", ""}};
  const auto& registered = fw::RegisteredFileTypes();
  // The program's own list and the framework's registry are separate, so both sizes are asserted
  // before the loop reads the two by the same index.
  ASSERT_EQ(registered.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const fw::FileType& type = *FileTypes::pAllFileTypes[i];
    EXPECT_EQ(type.Name.Bytes(), expected[i].name);
    EXPECT_EQ(type.Extensions.Bytes(), expected[i].extensions);
    EXPECT_EQ(type.MacType.Bytes(), expected[i].macType);
    EXPECT_EQ(type.MacCreator.Bytes(), expected[i].macCreator);
    EXPECT_TRUE(type.MimeType.IsEmpty());
    EXPECT_TRUE(type.ConformsTo.IsEmpty());
    EXPECT_TRUE(type.Imported);
    EXPECT_EQ(registered[i].name.Bytes(), expected[i].name);
  }
}

TEST_F(ProgramTest, WithoutItsPicturesTheWindowOpensPlainAndWorks) {
  wbtest::TempDir bundle;
  bundle.MakeFolder("Resources");
  bundle.Write("Resources/Speaker0.png", "truncated");  // unreadable as well as missing
  // Accessors keep a picture once it has opened, so the folder must change before StartProgram
  // asks for the first one.
  cocoa::bundle::SetContentsFolderForTesting(bundle.Path());
  // One readable picture in the user's folder gives the list a row to paint and the window
  // something to select.
  WritePicture(PicturesFolder() + "/Beach.jpg", 40, 30);
  StartProgram();
  EXPECT_EQ(MW().Backdrop(), nullptr);
  EXPECT_EQ(MW().SpeakerCanvas().Backdrop(), nullptr);
  EXPECT_EQ(MW().Toolbar11().ButtonItem1->Icon(), nullptr);
  // The list fills after startup, when the delay timer fires, so the test runs the event loop
  // until IconCanvas, hidden at first, is shown.
  ASSERT_TRUE(SpinUntil([] { return MW().IconCanvas().Visible(); }));
  EXPECT_EQ(MW().PictureListBox().ListCount(), 1);
  // repaint() paints before it returns, so a failure in drawing a row shows up here; update()
  // would merely schedule the painting.
  MW().PictureListBox().Widget()->repaint();  // rows paint without their background picture
  EXPECT_NE(MW().selectPicture, nullptr);
  EXPECT_TRUE(messageBoxes.empty());
  cocoa::bundle::SetContentsFolderForTesting("");
}
