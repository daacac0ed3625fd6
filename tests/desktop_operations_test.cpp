// The window's platform operations: the main screen's desktop picture, extensions of file names,
// revealing a file and opening a folder, class look-up, and the three operations no event calls.
#include <QMainWindow>

#include <filesystem>

#include "ProgramFixture.h"
#include "cocoa/NSWindow.h"
#include "cocoa/Runtime.h"
#include "main_window/MW.h"

namespace {

std::vector<std::string> Sent(const cocoa::TraceRecorder& messages) {
  std::vector<std::string> sent;
  for (const auto& e : messages.Entries()) sent.push_back(e.ToString());
  return sent;
}

}  // namespace

// On GNOME (its settings in a keyfile of the test's own), where the screen's options say how the
// picture is drawn: "spanned" here, not GNOME's default.
TEST_F(ProgramTest, DesktopPictureIsSetWithTheScreensOptionsAndReadBackAsItsName) {
  const wbtest::ScopedEnv desktop("XDG_CURRENT_DESKTOP", "GNOME");
  const wbtest::ScopedEnv backend("GSETTINGS_BACKEND", "keyfile");
  const std::string keyfile = Root().Write("config/glib-2.0/settings/keyfile",
                                           "[org/gnome/desktop/background]\npicture-options='spanned'\n");
  const wbtest::ScopedEnv config("XDG_CONFIG_HOME", Root() / "config");
  StartProgram();
  const std::string path = WritePicture(Root() / "Users/me/Pictures/My Holiday #2.png", 20, 10);
  cocoa::TraceRecorder messages;
  MW().SetDesktopImage(fw::Text(path));
  const auto& entries = messages.Entries();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0].selector, "fileURLWithPath:");
  EXPECT_EQ(entries[1].selector, "mainScreen");
  EXPECT_EQ(entries[2].selector, "sharedWorkspace");
  EXPECT_EQ(entries[3].selector, "desktopImageOptionsForScreen:");
  EXPECT_EQ(entries[4].selector, "setDesktopImageURL:forScreen:options:error:");
  // The options read for the screen go back as they were.
  const cocoa::id workspace = cocoa::AsObject(objc_msgSend(cocoa::NSClassFromString("NSWorkspace"), cocoa::sel_registerName("sharedWorkspace")));
  const cocoa::id screen = cocoa::AsObject(objc_msgSend(cocoa::NSClassFromString("NSScreen"), cocoa::sel_registerName("mainScreen")));
  const cocoa::id options = cocoa::AsObject(objc_msgSend(workspace, cocoa::sel_registerName("desktopImageOptionsForScreen:"), {screen}));
  EXPECT_EQ(entries[4].arguments[2], options->Describe());
  EXPECT_NE(options->Describe().find("spanned"), std::string::npos) << options->Describe();
  EXPECT_EQ(entries[4].arguments[3], "&error");
  const std::string settings = wbtest::ReadFile(keyfile);
  EXPECT_NE(settings.find("picture-options='spanned'"), std::string::npos) << settings;
  EXPECT_NE(settings.find("Holiday%20%232.png"), std::string::npos) << "the picture was set: " << settings;

  // The bare file name, though the picture lies outside the pictures folder; it outlasts a restart
  // of the platform's side because it is the desktop's own setting.
  EXPECT_EQ(MW().GetDesktopImageName().Bytes(), "My Holiday #2.png");
}

TEST_F(ProgramTest, PathExtensionIsWhatFollowsTheLastDot) {
  StartProgram();
  struct Case {
    const char* name;
    const char* extension;
  } cases[] = {{"Abstract.jpg", "jpg"}, {"Basso.aiff", "aiff"}, {"archive.tar.jpg", "jpg"},
               {"jpg", ""},              {"Photo.jpeg", "jpeg"}, {"SHOUT.JPG", "JPG"}};
  for (const auto& c : cases)
    EXPECT_EQ(fw::String::FromCFString(MW().PathExtension(c.name)).Bytes(), c.extension) << c.name;
}

TEST_F(ProgramTest, RevealAndOpenFolderLeaveFilesWhereTheyAre) {
  StartProgram();
  const std::string file = WritePicture(PicturesFolder() + "/Beach.jpg", 8, 8);
  cocoa::TraceRecorder messages;
  MW().MoveFileToFolder(fw::String(file).ToCFString(), fw::String(Root() / "Desktop").ToCFString());
  MW().OpenFolder(fw::String(PicturesFolder()).ToCFString());
  const std::vector<std::string> expected = {
      "[NSWorkspace sharedWorkspace]",
      "[<NSWorkspace> selectFile:inFileViewerRootedAtPath: @\"" + file + "\" @\"" + (Root() / "Desktop") + "\"]",
      "[NSWorkspace sharedWorkspace]",
      "[NSString stringWithString: @\"" + PicturesFolder() + "\"]",
      "[<NSWorkspace> openFile:withApplication: @\"" + PicturesFolder() + "\" @\"Finder\"]",
  };
  EXPECT_EQ(Sent(messages), expected);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(Root() / "Desktop/Beach.jpg"));
}

TEST_F(ProgramTest, TheOperationsWithoutCallersDoWhatTheySay) {
  WritePicture(SoundsFolder() + "/unused.png", 1, 1);
  StartProgram();
  EXPECT_EQ(MW().NSClassFromString(cocoa::CFStringCreate("NSNoSuchThing")), nullptr);
  EXPECT_NE(MW().NSClassFromString(cocoa::CFStringCreate("NSWorkspace")), nullptr);

  cocoa::TraceRecorder messages;
  MW().setMovableWindow();
  MW().OpenAboutPanel();
  EXPECT_EQ(Sent(messages), (std::vector<std::string>{"[<NSWindow> setMovableByWindowBackground: YES]",
                                                       "[NSApplication sharedApplication]",
                                                       "[<NSApplication> orderFrontStandardAboutPanel: nil]"}));
  EXPECT_TRUE(cocoa::AppearanceOf(MW().TopLevelWidget()).movableByWindowBackground);

  // "Frog" is looked up in the sound folder: without the file there is nothing to play.
  messages.Clear();
  MW().NotificationSound();
  ASSERT_EQ(messages.Entries().size(), 2u);
  EXPECT_EQ(messages.Entries()[0].ToString(), "[NSSound soundNamed: @\"Frog\"]");
  EXPECT_EQ(messages.Entries()[1].receiver, "nil");
}
