// The menu bar: its structure, built once; every registered handler runs when its item is chosen,
// by menu or by shortcut; the About and help commands send their messages afresh each time.
#include <QAction>
#include <QDesktopServices>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QUrl>

#include <QLabel>

#include "ProgramFixture.h"
#include "UrlRecorder.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "cocoa/Runtime.h"
#include "main_window/MW.h"

namespace {

// Checks the menu bar on two levels: the framework's item tree from MainMenuBar(), compared row by
// row with a table, and the Qt menus and actions that the started window builds from it. The
// action tests find a QAction by its item's name, trigger it or press its keys, and read what a
// TraceRecorder noted. That recorder is made after StartProgram, so messages sent while starting
// are not counted. The structure test needs no window, but its recorder must exist before the bar
// is first built.
struct Expected {
  const char* name;
  const char* className;
  const char* text;
  const char* shortcut;  // nullptr: never assigned
  const char* parent;    // nullptr: the bar itself
};

// Rows are in the order that Flatten gives: a title, its children, then the next title. An empty
// shortcut means one was assigned as empty text, while nullptr, used by the three separators,
// means none was ever set; the test tells the two apart.
constexpr Expected kMenu[] = {
    {"FileMenu", "MenuItem", "ファイル", "", nullptr},
    {"FileQuit", "QuitMenuItem", "終了", "Cmd+Q", "FileMenu"},
    {"EditMenu", "MenuItem", "編集", "", nullptr},
    {"EditUndo", "MenuItem", "取り消す", "Cmd+Z", "EditMenu"},
    {"EditSeparator1", "MenuItem", "-", nullptr, "EditMenu"},
    {"EditCut", "MenuItem", "カット", "Cmd+X", "EditMenu"},
    {"EditCopy", "MenuItem", "コピー", "Cmd+C", "EditMenu"},
    {"EditPaste", "MenuItem", "貼り付け", "Cmd+V", "EditMenu"},
    {"EditClear", "MenuItem", "削除", "", "EditMenu"},
    {"EditSeparator2", "MenuItem", "-", nullptr, "EditMenu"},
    {"EditSelectAll", "MenuItem", "すべてを選択", "Cmd+A", "EditMenu"},
    {"UntitledSeparator", "MenuItem", "-", nullptr, "EditMenu"},
    {"HelpMenu", "MenuItem", "ヘルプ", "", nullptr},
    {"WendlebrookHelp", "MenuItem", "Wendlebrook ヘルプ(HelpViewer)", "Cmd+?", "HelpMenu"},
    {"About", "ApplicationMenuItem", "Wendlebrook について", "", "HelpMenu"},
};

// Every item in creation order: titles, then each title's children.
std::vector<std::pair<const fw::MenuItem*, const fw::MenuItem*>> Flatten(const fw::MenuBar& bar) {
  std::vector<std::pair<const fw::MenuItem*, const fw::MenuItem*>> items;
  for (std::size_t i = 0; i < bar.Count(); ++i) {
    // A title is paired with a null parent and each child with its title. Only these two levels
    // are visited, so items of a submenu would be missed. The pointers refer into the bar, which
    // must outlive the result.
    items.emplace_back(&bar.Item(i), nullptr);
    for (std::size_t k = 0; k < bar.Item(i).Count(); ++k) items.emplace_back(&bar.Item(i).Item(k), &bar.Item(i));
  }
  return items;
}

QAction* ActionNamed(const char* name) {
  // Searches through the nested menus by object name and gives nullptr when no action has it. The
  // window must have been started first.
  return MW().TopLevelWidget()->menuBar()->findChild<QAction*>(QString::fromLatin1(name));
}

}  // namespace

TEST(MenuBarStructure, FifteenItemsWithTheirClassesTextsAndShortcuts) {
  fw::trace::Recorder trace;
  const auto bar = MainMenuBar();
  EXPECT_EQ(MainMenuBar(), bar) << "the second call builds nothing";
  const auto items = Flatten(*bar);
  ASSERT_EQ(items.size(), std::size(kMenu));
  int appends = 0;
  // rfind with position 0 can match only at the start, so this adds 1 for an event beginning with
  // "MenuItem.Append" and 0 otherwise.
  for (const auto& event : trace.Events()) appends += event.rfind("MenuItem.Append", 0) == 0;
  // 3 titles and 12 children are appended once each. A second build by the repeated MainMenuBar()
  // call would raise the number.
  EXPECT_EQ(appends, 15);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& [item, parent] = items[i];
    const Expected& expected = kMenu[i];
    SCOPED_TRACE(expected.name);
    EXPECT_EQ(item->Name().Bytes(), expected.name);
    EXPECT_STREQ(item->ClassName(), expected.className);
    EXPECT_EQ(item->Text().Bytes(), expected.text);
    EXPECT_TRUE(item->AutoEnable());
    EXPECT_TRUE(item->Visible());
    if (expected.shortcut) {
      ASSERT_TRUE(item->KeyboardShortcut().has_value());
      EXPECT_EQ(item->KeyboardShortcut()->Bytes(), expected.shortcut);
    } else {
      EXPECT_FALSE(item->KeyboardShortcut().has_value());
    }
    EXPECT_EQ(parent ? parent->Name().Bytes() : std::string(), expected.parent ? expected.parent : "");
  }
}

// The Edit menu as it opens on screen: nine entries, the last a separator that takes room of its own
// (the toolkit would drop a trailing separator by default).
TEST_F(ProgramTest, TheEditMenuShowsItsTrailingSeparator) {
  StartProgram();
  auto* edit = MW().TopLevelWidget()->menuBar()->findChild<QMenu*>("EditMenu");
  ASSERT_NE(edit, nullptr);
  // popup() returns at once, whereas exec() would block the test until the menu closed.
  edit->popup(QPoint(0, 0));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
  const QList<QAction*> entries = edit->actions();
  ASSERT_EQ(entries.size(), 9);
  QAction* last = entries.back();
  EXPECT_EQ(last->objectName(), "UntitledSeparator");
  EXPECT_TRUE(last->isSeparator());
  // Counting from 0, entry 7 is EditSelectAll and entry 8 the trailing separator.
  const QRect selectAll = edit->actionGeometry(entries[7]);
  const QRect separator = edit->actionGeometry(last);
  EXPECT_GT(separator.height(), 0) << "the separator is shown";
  // QRect::bottom() is the last row inside the rectangle, so an entry directly beneath starts at
  // bottom() + 1 and passes.
  EXPECT_GE(separator.top(), selectAll.bottom()) << "below Select All";
  edit->hide();
}

TEST_F(ProgramTest, ShortcutsAreControlKeysAndUnhandledEditItemsRunNothing) {
  StartProgram();
  struct Case {
    const char* name;
    const char* keys;
  } cases[] = {{"FileQuit", "Ctrl+Q"}, {"EditCopy", "Ctrl+C"}, {"WendlebrookHelp", "Ctrl+?"}, {"EditClear", ""}};
  for (const auto& c : cases) {
    QAction* action = ActionNamed(c.name);
    ASSERT_NE(action, nullptr) << c.name;
    // The items store "Cmd+Q" and the like, and the actions must carry Ctrl in its place.
    // EditClear's empty text must become an empty key sequence.
    EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.keys))) << c.name;
  }
  cocoa::TraceRecorder messages;
  // EditCopy is not triggered here, as this loop is for the Edit items that have no handler.
  for (const char* name : {"EditUndo", "EditCut", "EditPaste", "EditClear", "EditSelectAll"}) ActionNamed(name)->trigger();
  EXPECT_TRUE(messages.Entries().empty()) << "no program code ran";
  EXPECT_EQ(trace.IndexOf("Clipboard.Set"), -1);
}

TEST_F(ProgramTest, AboutAndHelpSendTheirMessagesAfreshEveryTime) {
  StartProgram();
  UrlRecorder browser;
  cocoa::TraceRecorder messages;
  // The second round would add no messages if the first one's result were reused, so the expected
  // list holds the same four selectors twice.
  for (int round = 0; round < 2; ++round) {
    EXPECT_TRUE(App()._About_Action());
    EXPECT_TRUE(App()._WendlebrookHelp_Action());
  }
  const std::vector<std::string> expected = {"sharedApplication", "orderFrontStandardAboutPanel:",
                                             "sharedApplication", "showHelp:",
                                             "sharedApplication", "orderFrontStandardAboutPanel:",
                                             "sharedApplication", "showHelp:"};
  EXPECT_EQ(messages.Selectors(), expected);
  // Entry 0 is sharedApplication, so entry 1 is the first request for the About panel, sent with
  // nil as its argument.
  EXPECT_EQ(messages.Entries()[1].arguments, std::vector<std::string>{"nil"});
  QWidget* panel = nullptr;
  // Looks for a visible panel, as one that exists but is hidden would not show that the command
  // worked.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "AboutPanel" && w->isVisible()) panel = w;
  ASSERT_NE(panel, nullptr) << "the About panel is shown";
  EXPECT_TRUE(panel->findChild<QLabel*>("AboutVersion")->text().contains("2.0.0"));
  ASSERT_EQ(browser.opened.size(), 2u) << "the help book opens each time";
  EXPECT_TRUE(browser.opened[0].toLocalFile().endsWith("Contents/Resources/Help/index.html"))
      << browser.opened[0].toString().toStdString();
}

TEST_F(ProgramTest, ChoosingAnItemByMenuOrShortcutRunsItsHandler) {
  StartProgram();
  QMainWindow* window = MW().TopLevelWidget();
  window->activateWindow();
  // Qt delivers a shortcut to the active window, so the key press below would run nothing before
  // activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  cocoa::TraceRecorder messages;
  ActionNamed("About")->trigger();
  // About is chosen through its action and help through its keys, so both ways of reaching a
  // handler are covered, and the expected messages follow that order.
  QTest::keyClick(window, Qt::Key_Question, Qt::ControlModifier);
  EXPECT_EQ(messages.Selectors(),
            (std::vector<std::string>{"sharedApplication", "orderFrontStandardAboutPanel:", "sharedApplication", "showHelp:"}));
}
