// The toolbar's seven commands, each by a click on its real tool button in the window: the folders
// a test file manager on a private session bus is asked to show, the lists rebuilt, the desktop
// picture GNOME keeps (GSettings with its keyfile backend), the slideshow timer's mode and the
// extraction script run by a stand-in terminal emulator found on PATH.
#include <gio/gio.h>

#include <sys/stat.h>

#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "ProgramFixture.h"
#include "app/App.h"
#include "cocoa/Bundle.h"
#include "cocoa/NSURL.h"
#include "framework/FolderItem.h"
#include "main_window/MW.h"
#include "session/PeerService.h"
#include "session/PrivateSessionBus.h"
#include "session/SchemaFolder.h"

namespace {

std::int64_t RowOf(const fw::Listbox& list, const std::string& name) {
  for (std::int64_t r = 0; r < list.ListCount(); ++r)
    if (list.List(r).Bytes() == name) return r;
  return -1;
}

// A stand-in terminal emulator: writes its working folder and each argument on a line of its own to
// $WB_TERMINAL_RECORD, then "end". Shell builtins only, so that it runs with any PATH.
std::string StandInTerminal(const std::string& path, int exitStatus = 0) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  const std::string body = "#!/bin/sh\n{ printf '%s\\n' \"$PWD\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; "
                           "printf 'end\\n'; } > \"$WB_TERMINAL_RECORD\"\nexit " +
                           std::to_string(exitStatus) + "\n";
  FILE* out = std::fopen(path.c_str(), "w");
  std::fputs(body.c_str(), out);
  std::fclose(out);
  ::chmod(path.c_str(), 0755);
  return path;
}

class ToolbarTest : public ProgramTest {
 protected:
  ToolbarTest() {
    // The system root lies in a folder whose name has spaces and more than ASCII.
    systemRoot_ = Root() / "Mac HD ルート";
    std::filesystem::create_directories(systemRoot_ + "/Library/Desktop Pictures");
    std::filesystem::create_directories(systemRoot_ + "/System/Library/Sounds");
    extraEnv_.push_back(std::make_unique<wbtest::ScopedEnv>("WENDLEBROOK_SYSTEM_ROOT", systemRoot_));
    extraEnv_.push_back(std::make_unique<wbtest::ScopedEnv>("WB_TERMINAL_RECORD", Root() / "terminal-record.txt"));
    // Only the test's stand-ins are found on PATH.
    const char* path = std::getenv("PATH");
    systemPath_ = path ? path : "/usr/bin:/bin";
    extraEnv_.push_back(std::make_unique<wbtest::ScopedEnv>("PATH", Root() / "bin"));
    unsetenv("TERMINAL");
  }
  ~ToolbarTest() override { cocoa::bundle::SetContentsFolderForTesting(""); }

  // GNOME's own schemas with the keyfile backend, and a file manager on a bus of the test's own.
  void StartDesktop() {
    const wbtest::ScopedEnv tools("PATH", systemPath_);  // glib-compile-schemas, dbus-daemon
    std::string failure;
    const std::string schemas = Root() / "schemas";
    ASSERT_TRUE(wbtest::CompileGnomeSchemas(schemas, failure)) << failure;
    extraEnv_.push_back(std::make_unique<wbtest::ScopedEnv>("GSETTINGS_SCHEMA_DIR", schemas));
    extraEnv_.push_back(std::make_unique<wbtest::ScopedEnv>("GSETTINGS_BACKEND", "keyfile"));
    // The icon theme the galleries draw from stays where a desktop keeps it.
    extraEnv_.push_back(std::make_unique<wbtest::ScopedEnv>("XDG_DATA_DIRS", Root() / "data" + ":/usr/share"));
    extraEnv_.push_back(std::make_unique<wbtest::ScopedEnv>("XDG_CURRENT_DESKTOP", "GNOME"));
    ASSERT_TRUE(bus_.Start(Root().MakeFolder("bus"), failure)) << failure;
    ASSERT_TRUE(fileManager_.Start(WB_FILEMANAGER_PEER, {"--record", fileManagerRecord_},
                                   "org.freedesktop.FileManager1", failure))
        << failure;
  }

  void StartAndFill() {
    StartProgram();
    ASSERT_TRUE(SpinUntil([] { return MW().IconCanvas().Visible(); })) << "the delay timer never fired";
  }

  std::string Pictures() const { return systemRoot_ + "/Library/Desktop Pictures"; }
  std::string Sounds() const { return systemRoot_ + "/System/Library/Sounds"; }

  // A click on the item's own button in the window's toolbar.
  void Click(const std::shared_ptr<fw::ToolButton>& item) {
    QWidget* button = MW().Toolbar11().ToolBarWidget()->widgetForAction(item->Action());
    ASSERT_NE(button, nullptr) << item->Name().Bytes() << " has no button";
    ASSERT_TRUE(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
  }

  std::string GnomePicture() {
    GSettingsSchema* schema =
        g_settings_schema_source_lookup(g_settings_schema_source_get_default(), "org.gnome.desktop.background", TRUE);
    if (!schema) return "<no schema>";
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    gchar* uri = g_settings_get_string(settings, "picture-uri");
    const std::string path = cocoa::PathFromFileURI(uri).value_or(uri);
    g_free(uri);
    g_object_unref(settings);
    g_settings_schema_unref(schema);
    return path;
  }

  // The stand-in's record once it has been written in full.
  std::vector<std::string> TerminalRecord() {
    const std::string record = Root() / "terminal-record.txt";
    std::vector<std::string> lines;
    SpinUntil([&] {
      lines.clear();
      std::istringstream in(wbtest::ReadFile(record));
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      return !lines.empty() && lines.back() == "end";
    });
    if (!lines.empty() && lines.back() == "end") lines.pop_back();
    return lines;
  }

  std::vector<std::unique_ptr<wbtest::ScopedEnv>> extraEnv_;
  std::string systemRoot_;
  std::string systemPath_;
  wbtest::PrivateSessionBus bus_;
  wbtest::PeerService fileManager_;
  std::string fileManagerRecord_ = Root() / "filemanager-calls.txt";
};

}  // namespace

TEST_F(ToolbarTest, FolderButtonsAskTheFileManagerForTheTwoFolders) {
  StartDesktop();
  StartAndFill();
  Click(MW().Toolbar11().ButtonItem0);
  Click(MW().Toolbar11().ButtonItem5);
  ASSERT_TRUE(wbtest::WaitForRecord(fileManagerRecord_, 2, 5000));
  const auto calls = wbtest::RecordLines(fileManagerRecord_);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "ShowFolders\t\t" + cocoa::FileURIFromPath(Pictures()));
  EXPECT_EQ(calls[1], "ShowFolders\t\t" + cocoa::FileURIFromPath(Sounds()));
  EXPECT_NE(calls[0].find("Mac%20HD%20"), std::string::npos) << "spaces are percent-encoded: " << calls[0];
}

TEST_F(ToolbarTest, RebuildButtonsListWhatWasAddedBeforeTheHandlerReturns) {
  WritePicture(Pictures() + "/Beach.jpg", 8, 8);
  Root().Write("Mac HD ルート/System/Library/Sounds/Ping.aiff", "aiff");
  StartAndFill();
  WritePicture(Pictures() + "/Later.png", 8, 8);
  Root().Write("Mac HD ルート/System/Library/Sounds/Later.mp3", "mp3");
  Click(MW().Toolbar11().ButtonItem1);
  EXPECT_NE(RowOf(MW().PictureListBox(), "Later.png"), -1);
  ASSERT_EQ(MW().newPictureArray.size(), 2u);
  EXPECT_EQ(wbtest::RowTexts(MW().SoundListBox()), std::vector<std::string>{"Ping.aiff"}) << "the sound list is not rebuilt yet";
  Click(MW().Toolbar11().ButtonItem6);
  EXPECT_NE(RowOf(MW().SoundListBox(), "Later.mp3"), -1);
  EXPECT_EQ(MW().SoundListBox().ListCount(), 2);
}

TEST_F(ToolbarTest, SetAsDesktopUsesTheSelectedRowNotThePreview) {
  StartDesktop();
  WritePicture(Pictures() + "/Beach.jpg", 30, 20, 0xFF0000);
  WritePicture(Pictures() + "/Sky.png", 40, 20, 0x0000FF);
  StartAndFill();
  fw::Listbox& list = MW().PictureListBox();
  const std::int64_t beach = RowOf(list, "Beach.jpg");
  const std::int64_t sky = RowOf(list, "Sky.png");
  list.SetSelected(beach, true);
  MW().PictureListBox_DoubleClick(list);  // the preview shows Beach.jpg
  list.SetSelected(sky, true);            // a single click on Sky.png
  ASSERT_EQ(MW().selectPicture->Width(), 30);
  Click(MW().Toolbar11().ButtonItem2);
  EXPECT_EQ(GnomePicture(), Pictures() + "/Sky.png");
  EXPECT_EQ(MW().selectPicture->Width(), 30) << "the preview is left as it was";
}

TEST_F(ToolbarTest, SetAsDesktopPicksTheExactNamesakeAmongCaseOnlyNamesakes) {
  StartDesktop();
  for (const char* name : {"DUP.JPG", "Dup.jpg", "dup.jpg"}) WritePicture(Pictures() + "/" + name, 8, 8);
  StartAndFill();
  for (const char* name : {"Dup.jpg", "dup.jpg", "DUP.JPG"}) {
    SCOPED_TRACE(name);
    MW().PictureListBox().SetSelected(RowOf(MW().PictureListBox(), name), true);
    Click(MW().Toolbar11().ButtonItem2);
    EXPECT_EQ(GnomePicture(), Pictures() + "/" + name);
  }
}

TEST_F(ToolbarTest, SetAsDesktopWithoutASelectedRowOrItsFileChangesNothing) {
  StartDesktop();
  WritePicture(Pictures() + "/Beach.jpg", 8, 8);
  StartAndFill();
  const std::string before = GnomePicture();
  MW().PictureListBox().SetSelected(0, false);
  ASSERT_EQ(MW().PictureListBox().ListIndex(), -1);
  Click(MW().Toolbar11().ButtonItem2);
  EXPECT_EQ(GnomePicture(), before);
  MW().PictureListBox().SetSelected(0, true);
  std::filesystem::remove(Pictures() + "/Beach.jpg");
  Click(MW().Toolbar11().ButtonItem2);
  EXPECT_EQ(GnomePicture(), before);
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(ToolbarTest, SlideshowToggleSwitchesTheTimerByItsModeAlone) {
  WritePicture(Pictures() + "/Beach.jpg", 8, 8);
  WritePicture(Pictures() + "/Sky.png", 8, 8);
  StartAndFill();
  const std::int64_t selected = MW().PictureListBox().ListIndex();
  fw::Timer& timer = MW().ScreenTimer();
  ASSERT_EQ(timer.Mode(), 0);
  Click(MW().Toolbar11().ButtonItem3);
  EXPECT_EQ(timer.Mode(), 2);
  EXPECT_EQ(timer.Period(), 6000);
  Spin(300);
  EXPECT_EQ(MW().PictureListBox().ListIndex(), selected) << "switching on runs no step at once";
  Click(MW().Toolbar11().ButtonItem3);
  EXPECT_EQ(timer.Mode(), 0);
  timer.SetMode(1);
  Click(MW().Toolbar11().ButtonItem3);
  EXPECT_EQ(timer.Mode(), 1) << "a one-shot timer is left as it is";
}

TEST_F(ToolbarTest, SpacesAndSeparatorsRunNothing) {
  WritePicture(Pictures() + "/Beach.jpg", 8, 8);
  StartAndFill();
  Toolbar1& toolbar = MW().Toolbar11();
  for (const auto& item : {toolbar.ToolItem1, toolbar.ToolItem2, toolbar.ToolItem5, toolbar.ToolItem11}) {
    WritePicture(Pictures() + "/Added.png", 8, 8);
    MW().Toolbar11_Action(toolbar, *item);
    EXPECT_EQ(MW().PictureListBox().ListCount(), 1) << item->Name().Bytes();
    EXPECT_EQ(MW().ScreenTimer().Mode(), 0);
  }
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(ToolbarTest, ExtractionButtonRunsTheBundlesScriptInTheTerminal) {
  StandInTerminal(Root() / "bin/x-terminal-emulator");
  StartAndFill();
  Click(MW().Toolbar11().ButtonItem4);
  const auto record = TerminalRecord();
  const std::string resources = cocoa::bundle::ResourcesFolder();
  const std::string script = std::filesystem::path(App().ExecutableFile()->Path())
                                 .parent_path().parent_path().string() + "/Resources/copyresorce.command";
  ASSERT_EQ(record.size(), 3u);
  EXPECT_EQ(std::filesystem::canonical(record[0]), std::filesystem::canonical(resources)) << "run in its own folder";
  EXPECT_EQ(record[1], "-e");
  EXPECT_EQ(record[2], script);
  EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(ToolbarTest, ExtractionButtonWithoutATerminalSaysSoAndTheWindowGoesOn) {
  WritePicture(Pictures() + "/Beach.jpg", 8, 8);
  StartAndFill();
  Click(MW().Toolbar11().ButtonItem4);
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_NE(messageBoxes[0].find("ターミナルが見つかりません"), std::string::npos) << messageBoxes[0];
  EXPECT_NE(messageBoxes[0].find("copyresorce.command"), std::string::npos) << messageBoxes[0];
  Click(MW().Toolbar11().ButtonItem1);
  EXPECT_EQ(MW().PictureListBox().ListCount(), 1);
}

TEST_F(ToolbarTest, ExtractionButtonInABundleWithoutTheScriptSaysSo) {
  StandInTerminal(Root() / "bin/x-terminal-emulator");
  StartAndFill();
  std::filesystem::create_directories(Root() / "Bare.app/Contents/Resources");
  cocoa::bundle::SetContentsFolderForTesting(Root() / "Bare.app/Contents");
  Click(MW().Toolbar11().ButtonItem4);
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_NE(messageBoxes[0].find("copyresorce.command"), std::string::npos) << messageBoxes[0];
  std::filesystem::remove(Root() / "Bare.app/Contents/Resources");
  Click(MW().Toolbar11().ButtonItem4);
  ASSERT_EQ(messageBoxes.size(), 2u);
  EXPECT_NE(messageBoxes[1].find("copyresorce.command"), std::string::npos) << messageBoxes[1];
  EXPECT_FALSE(std::filesystem::exists(Root() / "terminal-record.txt"));
}

// ---- which terminal runs a ".command" script, and how ------------------------------------------

struct TerminalCase {
  const char* name;
  const char* terminalVariable;  // $TERMINAL, relative to the test's bin folder when not absolute
  const char* standIn;           // the stand-in put in the bin folder
  std::vector<std::string> (*expected)(const std::string& folder, const std::string& script);
  const char* alternative = nullptr;  // x-terminal-emulator: a link to a stand-in of this name
};

class TerminalChoiceTest : public ToolbarTest, public ::testing::WithParamInterface<TerminalCase> {};

TEST_P(TerminalChoiceTest, ScriptGoesToTheTerminalAsOneArgumentInItsOwnFolder) {
  const TerminalCase& c = GetParam();
  StandInTerminal(Root() / (std::string("bin/") + c.standIn));
  if (c.alternative)
    std::filesystem::create_symlink(StandInTerminal(Root() / (std::string("alternatives/") + c.alternative)),
                                    Root() / "bin/x-terminal-emulator");
  if (c.terminalVariable) setenv("TERMINAL", c.terminalVariable, 1);
  const std::string folder = Root() / "Mes scripts ス";
  const std::string script = Root().Write("Mes scripts ス/run me $HOME 'now'.command", "#!/bin/sh\necho hi\n");
  ::chmod(script.c_str(), 0755);
  StartProgram();
  fw::FolderItem(script).Launch(true);
  unsetenv("TERMINAL");
  const auto record = TerminalRecord();
  ASSERT_FALSE(record.empty()) << "the terminal never ran";
  EXPECT_EQ(record[0], folder);
  EXPECT_EQ(std::vector<std::string>(record.begin() + 1, record.end()), c.expected(folder, script));
  EXPECT_TRUE(messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalChoiceTest,
    ::testing::Values(
        TerminalCase{"TerminalVariable", "my-term", "my-term",
                     [](const std::string&, const std::string& s) { return std::vector<std::string>{"-e", s}; }},
        TerminalCase{"TerminalVariableNamingAKnownTerminal", "kitty", "kitty",
                     [](const std::string& d, const std::string& s) { return std::vector<std::string>{"--directory", d, s}; }},
        TerminalCase{"TerminalVariableNamingNothingFallsToTheAlternative", "no-such-terminal", "x-terminal-emulator",
                     [](const std::string&, const std::string& s) { return std::vector<std::string>{"-e", s}; }},
        TerminalCase{"DebianAlternative", nullptr, "x-terminal-emulator",
                     [](const std::string&, const std::string& s) { return std::vector<std::string>{"-e", s}; }},
        TerminalCase{"GnomeTerminal", nullptr, "gnome-terminal",
                     [](const std::string& d, const std::string& s) {
                       return std::vector<std::string>{"--working-directory=" + d, "--", s};
                     }},
        TerminalCase{"DebianAlternativeLinkedToATerminalsWrapper", nullptr, "gnome-terminal",
                     [](const std::string& d, const std::string& s) {
                       return std::vector<std::string>{"--working-directory=" + d, "--", s};
                     },
                     "gnome-terminal.wrapper"},
        TerminalCase{"Konsole", nullptr, "konsole",
                     [](const std::string& d, const std::string& s) { return std::vector<std::string>{"--workdir", d, "-e", s}; }},
        TerminalCase{"Xterm", nullptr, "xterm",
                     [](const std::string&, const std::string& s) { return std::vector<std::string>{"-e", s}; }}),
    [](const auto& row) { return std::string(row.param.name); });

struct LaunchFailureCase {
  const char* name;
  bool terminal;     // a stand-in terminal on PATH
  bool scriptThere;
  mode_t mode;
  const char* said;  // in the message
};

class LaunchFailureTest : public ToolbarTest, public ::testing::WithParamInterface<LaunchFailureCase> {};

TEST_P(LaunchFailureTest, UserIsToldWhatIsMissingAndTheProgramGoesOn) {
  const LaunchFailureCase& c = GetParam();
  if (c.terminal) StandInTerminal(Root() / "bin/x-terminal-emulator");
  const std::string script = Root() / "scripts/extract.command";
  if (c.scriptThere) {
    Root().Write("scripts/extract.command", "#!/bin/sh\n");
    ::chmod(script.c_str(), c.mode);
  }
  StartProgram();
  fw::FolderItem(script).Launch(true);
  ASSERT_EQ(messageBoxes.size(), 1u);
  EXPECT_NE(messageBoxes[0].find(c.said), std::string::npos) << messageBoxes[0];
  EXPECT_NE(messageBoxes[0].find(script), std::string::npos) << "the message names the script";
  Spin(200);
  EXPECT_FALSE(std::filesystem::exists(Root() / "terminal-record.txt")) << "nothing ran";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, LaunchFailureTest,
    ::testing::Values(LaunchFailureCase{"NoTerminalOnPath", false, true, 0755, "ターミナルが見つかりません"},
                      LaunchFailureCase{"ScriptMissing", true, false, 0, "見つかりません"},
                      LaunchFailureCase{"ScriptWithoutItsRunBit", true, true, 0644, "実行の許可がありません"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ToolbarTest, TerminalThatFailsAtOnceLeavesTheProgramWorking) {
  StandInTerminal(Root() / "bin/x-terminal-emulator", 3);
  const std::string script = Root().Write("scripts/extract.command", "#!/bin/sh\n");
  ::chmod(script.c_str(), 0755);
  WritePicture(Pictures() + "/Beach.jpg", 8, 8);
  StartAndFill();
  fw::FolderItem(script).Launch(true);
  ASSERT_FALSE(TerminalRecord().empty());
  Click(MW().Toolbar11().ButtonItem1);
  EXPECT_EQ(MW().PictureListBox().ListCount(), 1);
  EXPECT_TRUE(messageBoxes.empty());
}

struct MissingFolderCase {
  const char* name;
  const char* folder;  // below the system root
};

class MissingFolderTest : public ToolbarTest, public ::testing::WithParamInterface<MissingFolderCase> {};

TEST_P(MissingFolderTest, EveryCommandIsHarmless) {
  WritePicture(Pictures() + "/Beach.jpg", 8, 8);
  Root().Write("Mac HD ルート/System/Library/Sounds/Ping.aiff", "aiff");
  StandInTerminal(Root() / "bin/x-terminal-emulator");
  StartAndFill();
  std::filesystem::remove_all(systemRoot_ + "/" + GetParam().folder);
  Toolbar1& toolbar = MW().Toolbar11();
  for (const auto& item : {toolbar.ButtonItem0, toolbar.ButtonItem1, toolbar.ButtonItem2, toolbar.ButtonItem5,
                           toolbar.ButtonItem6, toolbar.ButtonItem3, toolbar.ButtonItem3})
    Click(item);
  Spin(100);
  const bool pictures = std::filesystem::exists(Pictures()), sounds = std::filesystem::exists(Sounds());
  EXPECT_EQ(MW().PictureListBox().ListCount(), pictures ? 1 : 0);
  EXPECT_EQ(MW().SoundListBox().ListCount(), sounds ? 1 : 0);
  EXPECT_EQ(MW().ScreenTimer().Mode(), 0);
  EXPECT_TRUE(messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Folders, MissingFolderTest,
                         ::testing::Values(MissingFolderCase{"Library", "Library"},
                                           MissingFolderCase{"DesktopPictures", "Library/Desktop Pictures"},
                                           MissingFolderCase{"System", "System"},
                                           MissingFolderCase{"SystemLibrary", "System/Library"},
                                           MissingFolderCase{"Sounds", "System/Library/Sounds"}),
                         [](const auto& row) { return std::string(row.param.name); });
