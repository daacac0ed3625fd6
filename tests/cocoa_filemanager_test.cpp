// Revealing files and opening folders: org.freedesktop.FileManager1 on a private session bus,
// answered by a test file manager that records its calls, and the desktop's default handler
// (captured here) whenever the file manager cannot be reached or does not answer in time.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QElapsedTimer>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "cocoa/FileManager.h"
#include "cocoa/NSString.h"
#include "cocoa/NSURL.h"
#include "cocoa/Runtime.h"
#include "session/PeerService.h"
#include "session/PrivateSessionBus.h"
#include "support/TempDir.h"
#include "support/UrlRecorder.h"

namespace {

using cocoa::AsBool;
using cocoa::AsObject;
using cocoa::CFStringCreate;
using cocoa::objc_msgSend;
using cocoa::sel_registerName;
namespace filemanager = cocoa::filemanager;
using namespace std::chrono_literals;

// Every file below a folder with its size and inode: a move or a copy changes this.
std::map<std::string, std::pair<std::uintmax_t, ino_t>> Snapshot(const std::string& folder) {
  std::map<std::string, std::pair<std::uintmax_t, ino_t>> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    struct stat status {};
    ::lstat(entry.path().c_str(), &status);
    files[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0, status.st_ino};
  }
  return files;
}

// What the folder a URL names holds, as path bytes.
std::optional<std::string> PathOf(const QUrl& url) { return cocoa::PathFromFileURI(url.toEncoded().toStdString()); }

class FileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("DISPLAY");  // no bus may be started for us behind the test's back
    unsetenv("WAYLAND_DISPLAY");
    pictures_ = root_.MakeFolder("My Pictures #1");
    filemanager::SetReplyTimeout(filemanager::kDefaultReplyTimeout);
  }

  void StartBus() {
    std::string failure;
    ASSERT_TRUE(bus_.Start(root_.MakeFolder("bus"), failure)) << failure;
  }

  void StartFileManager(bool silent) {
    StartBus();
    std::vector<std::string> arguments{"--record", record_};
    if (silent) arguments.push_back("--silent");
    std::string failure;
    ASSERT_TRUE(fileManager_.Start(WB_FILEMANAGER_PEER, arguments, "org.freedesktop.FileManager1", failure)) << failure;
  }

  bool SelectFile(const std::string& file, const std::string& root) {
    const auto workspace = AsObject(objc_msgSend(cocoa::NSClassFromString("NSWorkspace"), sel_registerName("sharedWorkspace")));
    return AsBool(objc_msgSend(workspace, sel_registerName("selectFile:inFileViewerRootedAtPath:"),
                               {CFStringCreate(file), CFStringCreate(root)}));
  }
  bool OpenWithFinder(const std::string& path) {
    const auto workspace = AsObject(objc_msgSend(cocoa::NSClassFromString("NSWorkspace"), sel_registerName("sharedWorkspace")));
    return AsBool(objc_msgSend(workspace, sel_registerName("openFile:withApplication:"),
                               {CFStringCreate(path), CFStringCreate("Finder")}));
  }

  wbtest::TempDir root_;
  wbtest::PrivateSessionBus bus_;
  wbtest::PeerService fileManager_;
  UrlRecorder defaultHandler_;  // the desktop's default handler of file URLs
  std::string pictures_;
  std::string record_ = root_ / "filemanager-calls.txt";
};

const char* const kNames[] = {"Lake.jpg", "with space & #hash?.jpg", "100%-\xC3\xA9t\xC3\xA9.jpg",
                              "-leading-dash.jpg", "\xFF\xFE not UTF-8.jpg"};

TEST_F(FileManagerTest, RevealHandsTheFilesUriToTheFileManager) {
  StartFileManager(false);
  std::vector<std::string> files;
  for (const char* name : kNames) files.push_back(root_.Write("My Pictures #1/" + std::string(name), "picture"));
  const auto before = Snapshot(pictures_);
  for (std::size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(kNames[i]);
    ASSERT_TRUE(SelectFile(files[i], pictures_));
    ASSERT_TRUE(wbtest::WaitForRecord(record_, i + 1, 5000)) << "the file manager was not asked";
    EXPECT_EQ(wbtest::RecordLines(record_).back(), "ShowItems\t\t" + cocoa::FileURIFromPath(files[i]));
  }

  // And when it has answered, nothing else opens anything.
  std::optional<filemanager::Outcome> outcome;
  filemanager::RevealItem(files.front(), [&](filemanager::Outcome o) { outcome = o; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 5000));
  EXPECT_EQ(*outcome, filemanager::Outcome::ShownByFileManager);
  EXPECT_TRUE(defaultHandler_.opened.empty());
  EXPECT_EQ(Snapshot(pictures_), before) << "nothing is moved or copied";
}

TEST_F(FileManagerTest, OpeningAFolderWithFinderShowsTheFolder) {
  StartFileManager(false);
  ASSERT_TRUE(OpenWithFinder(pictures_));
  ASSERT_TRUE(wbtest::WaitForRecord(record_, 1, 5000));
  EXPECT_EQ(wbtest::RecordLines(record_).front(), "ShowFolders\t\t" + cocoa::FileURIFromPath(pictures_));
}

TEST_F(FileManagerTest, MissingItemsAndOtherApplicationsAreRefused) {
  StartFileManager(false);
  EXPECT_FALSE(SelectFile(root_ / "My Pictures #1/not there.jpg", pictures_));
  EXPECT_FALSE(OpenWithFinder(root_ / "not there"));
  const auto workspace = AsObject(objc_msgSend(cocoa::NSClassFromString("NSWorkspace"), sel_registerName("sharedWorkspace")));
  EXPECT_FALSE(AsBool(objc_msgSend(workspace, sel_registerName("openFile:withApplication:"),
                                   {CFStringCreate(pictures_), CFStringCreate("Preview")})));
  QTest::qWait(100);
  EXPECT_TRUE(wbtest::RecordLines(record_).empty());
  EXPECT_TRUE(defaultHandler_.opened.empty());
}

TEST_F(FileManagerTest, FileManagerThatNeverAnswersDoesNotBlockAndTheFolderOpensAfterTheTimeout) {
  StartFileManager(true);
  constexpr auto kTimeout = 400ms;
  filemanager::SetReplyTimeout(kTimeout);
  const std::string file = root_.Write("My Pictures #1/with space & #hash?.jpg", "picture");
  const auto before = Snapshot(pictures_);

  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(SelectFile(file, pictures_));
  const auto callTook = std::chrono::milliseconds(clock.elapsed());
  EXPECT_LT(callTook, 100ms) << "the reveal waited for the file manager";

  ASSERT_TRUE(wbtest::WaitForRecord(record_, 1, 5000)) << "the file manager was not asked";
  EXPECT_TRUE(defaultHandler_.opened.empty()) << "the fallback came before the timeout";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !defaultHandler_.opened.empty(); }, 5000))
      << "the folder never opened";
  const auto fallbackAfter = std::chrono::milliseconds(clock.elapsed());
  EXPECT_GE(fallbackAfter, kTimeout - 50ms);
  ASSERT_EQ(defaultHandler_.opened.size(), 1u);
  EXPECT_EQ(PathOf(defaultHandler_.opened.front()), pictures_);
  EXPECT_EQ(Snapshot(pictures_), before) << "nothing is moved or copied";
}

// The bus connection is made once per process, so each way of not reaching a file manager is a
// test of its own with the same body.
void ExpectFoldersOpenWithTheDefaultHandler(const wbtest::TempDir& root, const std::string& pictures,
                                            const UrlRecorder& defaultHandler) {
  const std::string file = root.Write("My Pictures #1/\xFF odd #name.jpg", "picture");
  const auto before = Snapshot(pictures);
  std::optional<filemanager::Outcome> reveal, open;
  QElapsedTimer clock;
  clock.start();
  filemanager::RevealItem(file, [&](filemanager::Outcome o) { reveal = o; });
  filemanager::ShowFolder(pictures, [&](filemanager::Outcome o) { open = o; });
  EXPECT_LT(clock.elapsed(), 100) << "the calls waited";
  ASSERT_TRUE(QTest::qWaitFor([&] { return reveal && open; }, 5000));
  EXPECT_EQ(*reveal, filemanager::Outcome::OpenedWithDefaultHandler);
  EXPECT_EQ(*open, filemanager::Outcome::OpenedWithDefaultHandler);
  ASSERT_EQ(defaultHandler.opened.size(), 2u);
  EXPECT_EQ(PathOf(defaultHandler.opened[0]), pictures) << "a reveal opens the file's folder";
  EXPECT_EQ(PathOf(defaultHandler.opened[1]), pictures);
  EXPECT_EQ(Snapshot(pictures), before) << "nothing is moved or copied";
}

TEST_F(FileManagerTest, WithoutASessionBusTheFolderOpensWithTheDefaultHandler) {
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + root_ / "no bus here").c_str(), 1);
  ExpectFoldersOpenWithTheDefaultHandler(root_, pictures_, defaultHandler_);
}

TEST_F(FileManagerTest, WithoutAFileManagerOnTheBusTheFolderOpensWithTheDefaultHandler) {
  StartBus();
  ExpectFoldersOpenWithTheDefaultHandler(root_, pictures_, defaultHandler_);
}

TEST(FileManagerParentFolder, IsTheFolderThatHoldsThePath) {
  const std::pair<const char*, const char*> cases[] = {
      {"/a/b/c.jpg", "/a/b"}, {"/a/b/", "/a"}, {"/c.jpg", "/"}, {"/", "/"}, {"\xFF/\xFE", "\xFF"},
  };
  for (const auto& [path, parent] : cases) EXPECT_EQ(filemanager::ParentFolder(path), parent) << path;
}

}  // namespace
