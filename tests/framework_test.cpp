// The framework's own promises that the program relies on: string equality and helpers, folder
// listings in folder order with their bytes, property records, timers, and no control event before
// a window has all its controls.
#include <QTest>

#include <dirent.h>

#include <filesystem>
#include <set>

#include "ProgramFixture.h"
#include "framework/Exceptions.h"
#include "framework/FolderItem.h"
#include "framework/Keyboard.h"
#include "framework/Listbox.h"
#include "framework/MenuItem.h"
#include "framework/PopupMenu.h"
#include "framework/String.h"
#include "framework/Timer.h"
#include "framework/Window.h"

using fw::String;

TEST(FrameworkString, EqualityIgnoresLetterCaseButNotBytes) {
  struct Case {
    const char *a, *b;
    bool equal;
  } cases[] = {{"PHOTO.JPG", "photo.jpg", true}, {"jpg", "JPG", true},       {"Ärger.png", "ärger.PNG", true},
               {"jpg", "jpeg", false},           {"caf\xe9", "CAF\xc9", false}, {"caf\xe9", "caf\xe9", true},
               {"", "", true},                    {"a", "", false},
               // an ASCII start that decides, or that ends before the letters that do
               {"Photo.jpg", "Photo.jpgx", false}, {"Photo.jpg\xc3\xa9", "PHOTO.JPG\xc3\x89", true},
               {"ax\xc3\xa9", "ay\xc3\xa9", false}, {"x.jpg", "x.jpg\xff", false},
               // the Kelvin sign folds to k: a non-ASCII letter against an ASCII one
               {"\xe2\x84\xaa.jpg", "k.JPG", true}, {"\xe2\x84\xaa.jpg", "x.JPG", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(String(c.a) == String(c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(String(c.a) == c.b, c.equal) << c.a << " / literal " << c.b;
  }
  // A null literal is the empty string, as it is when a String is made from it.
  EXPECT_TRUE(String() == static_cast<const char*>(nullptr));
  EXPECT_FALSE(String("jpg") == static_cast<const char*>(nullptr));
}

TEST(FrameworkString, FindNamePrefersTheSameBytesOverACaseBlindMatch) {
  const std::vector<String> names = {"DUP.JPG", "Dup.jpg", "dup.jpg", "Other.png"};
  const auto find = [&](const String& wanted) {
    return fw::FindName(wanted, 0, std::int64_t(names.size()) - 1, [&](std::int64_t i) { return names[i]; });
  };
  struct Case {
    const char* wanted;
    std::int64_t index;
  } cases[] = {{"DUP.JPG", 0}, {"Dup.jpg", 1}, {"dup.jpg", 2}, {"dUP.jpg", 0}, {"OTHER.PNG", 3}, {"none", -1}};
  for (const auto& c : cases) EXPECT_EQ(find(c.wanted), c.index) << c.wanted;
  // Numbered from 1, nothing found answers 0.
  EXPECT_EQ(fw::FindName("x", 1, 0, [](std::int64_t) { return String("x"); }), 0);
}

TEST(FrameworkString, RightCountsCharactersAndSplitKeepsEmptyPieces) {
  EXPECT_EQ(fw::Right("image.png", 3).Bytes(), "png");
  EXPECT_EQ(fw::Right("xjpg", 3).Bytes(), "jpg");
  EXPECT_EQ(fw::Right("波の音.aiff", 4).Bytes(), "aiff");
  EXPECT_EQ(fw::Right("音.jpg音", 2).Bytes(), "g音");
  EXPECT_EQ(fw::Right("ab", 5).Bytes(), "ab");
  const auto pieces = fw::Split("NSComputer,NSFolder,,NSTrashFull", ",");
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_EQ(pieces[1].Bytes(), "NSFolder");
  EXPECT_TRUE(pieces[2].IsEmpty());
  EXPECT_EQ(fw::ShortcutToKeySequence("Cmd+?"), "Ctrl+?");
  EXPECT_EQ(fw::ShortcutToKeySequence(""), "");
}

namespace {

struct OptionCase {
  const char* name;
  const char* desktop;  // XDG_CURRENT_DESKTOP
  bool alt, super, option;
};

std::ostream& operator<<(std::ostream& out, const OptionCase& c) { return out << c.name; }

class KeyboardOptionTest : public ::testing::TestWithParam<OptionCase> {};

}  // namespace

// Alt is Option everywhere. Where the window manager takes Alt with a drag (XFCE, MATE, KDE Plasma),
// Super is Option too; elsewhere (GNOME moves windows with Super) it is not.
TEST_P(KeyboardOptionTest, TheKeysThatStandForOption) {
  const OptionCase& c = GetParam();
  EXPECT_EQ(fw::Keyboard::IsOptionHeld(c.desktop, c.alt, c.super), c.option);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, KeyboardOptionTest,
    ::testing::Values(OptionCase{"GnomeAlt", "GNOME", true, false, true},
                      OptionCase{"GnomeSuper", "GNOME", false, true, false},
                      OptionCase{"UbuntuSuper", "ubuntu:GNOME", false, true, false},
                      OptionCase{"CinnamonSuper", "X-Cinnamon", false, true, false},
                      OptionCase{"XfceSuper", "XFCE", false, true, true},
                      OptionCase{"XfceLowercaseSuper", "xfce", false, true, true},
                      OptionCase{"XfceAlt", "XFCE", true, false, true},
                      OptionCase{"MateSuper", "MATE", false, true, true},
                      OptionCase{"PlasmaSuper", "KDE", false, true, true},
                      OptionCase{"PlasmaNothing", "KDE", false, false, false},
                      OptionCase{"UnnamedSuper", "", false, true, false},
                      OptionCase{"UnnamedAlt", "", true, false, true}),
    [](const ::testing::TestParamInfo<OptionCase>& row) { return std::string(row.param.name); });

TEST(FrameworkFolderItem, ListsEntriesInFolderOrderWithTheirBytes) {
  wbtest::TempDir folder;
  for (const char* name : {"b.jpg", "a.png", "caf\xe9.jpg", "sub"}) folder.Write(std::string(name) + (std::string(name) == "sub" ? "/x" : ""), "");
  fw::FolderItem item(folder.Path());
  ASSERT_EQ(item.Count(), 4);
  std::vector<std::string> listed;
  for (std::int64_t i = 1; i <= item.Count(); ++i) listed.push_back(item.Item(i)->Name().Bytes());
  std::vector<std::string> reported;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) reported.push_back(entry.path().filename().string());
  EXPECT_EQ(listed, reported) << "no sorting: the folder's own order";
  EXPECT_EQ(item.Item(0), nullptr);
  EXPECT_EQ(item.Item(5), nullptr);
  EXPECT_EQ(item.Child("caf\xe9.jpg")->Path(), folder.Path() + "/caf\xe9.jpg");
  EXPECT_TRUE(item.Child("caf\xe9.jpg")->Exists());
  EXPECT_FALSE(item.Child("CAF\xc9.jpg")->Exists()) << "a child is looked up by its exact name";
  for (const char* none : {"", ".", "..", "a/b"}) EXPECT_EQ(item.Child(none), nullptr) << none;
  EXPECT_EQ(item.Child("a.png")->Child("x"), nullptr) << "a file has no children";
  EXPECT_EQ(fw::FolderItem(folder / "missing").Count(), 0);
  EXPECT_EQ(item.Child("sub")->Parent()->Path(), folder.Path());
}

TEST(FrameworkFolderItem, ListsAFolderWhoseNamesOutgrowItsSizeWhole) {
  // Long names in a fresh folder: more name bytes than the folder's reported size on file systems
  // that count entries rather than bytes, so the listing grows past its first room.
  wbtest::TempDir folder;
  std::set<std::string> written;
  for (int i = 0; i < 1500; ++i) {
    std::string name = std::to_string(i) + std::string(200, i % 2 ? 'x' : '\xe9') + ".jpg";
    folder.Write(name, "");
    written.insert(name);
  }
  fw::FolderItem item(folder.Path());
  ASSERT_EQ(item.Count(), 1500);
  std::set<std::string> listed;
  for (std::int64_t i = 1; i <= item.Count(); ++i) listed.insert(item.Item(i)->Name().Bytes());
  EXPECT_EQ(listed, written);
}

TEST(FrameworkFolderItem, ABigFolderListsInTheOrderOfOnePass) {
  // Big enough to be read by two readers where the file system allows it; the listing must be the
  // one a single pass reports, in its order, each name once.
  wbtest::TempDir folder;
  for (int i = 0; i < 12000; ++i) folder.Write("entry " + std::to_string(i) + (i % 3 ? ".jpg" : ".txt"), "");
  folder.Write("caf\xe9.jpg", "");
  folder.MakeFolder("folder.jpg");
  const std::vector<std::string> onePass = wbtest::FolderOrder(folder.Path());
  ASSERT_FALSE(onePass.empty());
  fw::FolderItem item(folder.Path());
  ASSERT_EQ(item.Count(), std::int64_t(onePass.size()));
  std::vector<std::string> listed;
  for (std::int64_t i = 1; i <= item.Count(); ++i) listed.push_back(item.Item(i)->Name().Bytes());
  EXPECT_EQ(listed, onePass);
}

namespace {

// A window with one list, for what the list keeps of the rows it is given.
class ListWindow : public fw::Window {
 public:
  const char* ClassName() const override { return "Test.ListWindow"; }
  void CreateControls() override {
    auto& list = __New<fw::Listbox>();
    list.Constructor();
    _AddControl(list, "List");
  }
  fw::Listbox& List() { return *static_cast<fw::Listbox*>(_ControlByName("List")); }
};

}  // namespace

TEST_F(ProgramTest, ListRowsKeepTheirBytesThroughAddingAndDeleting) {
  auto window = std::make_shared<ListWindow>();
  window->Constructor();
  fw::Listbox& list = window->List();
  const std::vector<std::string> rows = {"b.jpg", "", "caf\xe9.jpg", std::string("x\0y", 3), std::string(300, 'n'), ""};
  for (const std::string& row : rows) list.AddRow(String(row));
  ASSERT_EQ(list.ListCount(), std::int64_t(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(list.List(std::int64_t(r)).Bytes(), rows[r]) << "row " << r;
  EXPECT_EQ(list.List(-1).Bytes(), "");
  EXPECT_EQ(list.List(std::int64_t(rows.size())).Bytes(), "");
  list.SetSelected(2, true);
  EXPECT_EQ(list.Text().Bytes(), "caf\xe9.jpg");

  // Rows added after the list was read join the end; rows never read are deleted with the rest.
  list.AddRow("later.png");
  EXPECT_EQ(list.List(std::int64_t(rows.size())).Bytes(), "later.png");
  list.AddRow("unread.png");
  list.DeleteAllRows();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.ListIndex(), -1);
  list.AddRow("again.jpg");
  list.AddRow("");
  ASSERT_EQ(list.ListCount(), 2);
  EXPECT_EQ(list.List(0).Bytes(), "again.jpg");
  EXPECT_EQ(list.List(1).Bytes(), "");
}

namespace {

// A window with two controls, whose first control is asked to change while the window is built.
class TwoControlWindow : public fw::Window {
 public:
  const char* ClassName() const override { return "Test.TwoControlWindow"; }
  void CreateControls() override {
    auto& popup = __New<fw::PopupMenu>();
    popup.Constructor();
    _AddControl(popup, "Popup");
    popup.Change.Attach([this](fw::PopupMenu&) { changesSeenWith.push_back(_ControlByName("Timer") != nullptr); });
    popup.OpenEvent.Attach([this](fw::Control&) { opensSeenWith.push_back(_ControlByName("Timer") != nullptr); });
    popup.AddRows({"a", "b"});
    popup.SetListIndex(1);  // a change while the window is incomplete is not delivered
    auto& timer = __New<fw::Timer>();
    timer.Constructor();
    _AddControl(timer, "Timer");
    timer._SetProperties({{"Mode", 0}, {"Period", 20}});
    timer.Action.Attach([this](fw::Timer&) { ++ticks; });
  }
  std::vector<bool> changesSeenWith, opensSeenWith;
  int ticks = 0;
};

}  // namespace

TEST_F(ProgramTest, NoControlEventBeforeTheWindowHasAllItsControls) {
  auto window = std::make_shared<TwoControlWindow>();
  window->Constructor();
  EXPECT_TRUE(window->changesSeenWith.empty());
  EXPECT_EQ(window->opensSeenWith, std::vector<bool>{true});
  static_cast<fw::PopupMenu*>(window->_ControlByName("Popup"))->SetListIndex(0);
  EXPECT_EQ(window->changesSeenWith, std::vector<bool>{true});
}

TEST_F(ProgramTest, TimerModesFireNeverOnceOrRepeatedly) {
  auto window = std::make_shared<TwoControlWindow>();
  window->Constructor();
  auto& timer = *static_cast<fw::Timer*>(window->_ControlByName("Timer"));
  Spin(100);
  EXPECT_EQ(window->ticks, 0) << "mode 0 is off";
  timer.SetMode(1);
  Spin(150);
  EXPECT_EQ(window->ticks, 1) << "mode 1 fires once";
  EXPECT_EQ(timer.Mode(), 0) << "and is off afterwards";
  timer.SetMode(2);
  EXPECT_TRUE(SpinUntil([&] { return window->ticks >= 4; }, 2000)) << "mode 2 repeats";
  timer.SetMode(0);
  const int stopped = window->ticks;
  Spin(100);
  EXPECT_EQ(window->ticks, stopped);
}

TEST_F(ProgramTest, APropertyOfTheWrongKindRaises) {
  auto window = std::make_shared<TwoControlWindow>();
  window->Constructor();
  EXPECT_THROW(window->_ControlByName("Timer")->_SetProperties({{"Mode", String("two")}}), fw::IllegalCastException);
  EXPECT_THROW(fw::ControlCast<fw::Timer>(window->_ControlByName("Popup"), "Popup"), fw::IllegalCastException);
  EXPECT_THROW(fw::ControlCast<fw::Timer>(window->_ControlByName("Nothing"), "Nothing"), fw::NilObjectException);
}
