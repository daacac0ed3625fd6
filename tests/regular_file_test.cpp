// Files of our own that something else may stand in for: a FIFO, a folder or a device where the
// desktop picture record or the bundle's metadata should be. Nothing may block, and writing the
// record replaces whatever stands there.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "TempDir.h"
#include "Watchdog.h"
#include "cocoa/Bundle.h"
#include "cocoa/RegularFile.h"
#include "cocoa/desktop/DesktopPictureBackends.h"

namespace {

using wbtest::WithinSeconds;

// failure is compared only when read is false, so the Regular row can leave it as {}. make is a
// function because the path has to be created in the temporary folder of the running test, which
// does not exist yet when the rows are built.
struct ReadCase {
  const char* name;
  std::function<std::string(const wbtest::TempDir&)> make;  // the path to read
  bool read;
  cocoa::ReadFailure failure;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.name; }

class ReadRegularFileTest : public ::testing::TestWithParam<ReadCase> {};

}  // namespace

TEST_P(ReadRegularFileTest, ReadsOnlyARegularFileAndNeverBlocks) {
  const wbtest::TempDir dir;
  const std::string path = GetParam().make(dir);
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a
  // blocking read would show up as a missed time limit.
  WithinSeconds(5, "the read", [&] {
    // The limit of 16 bytes lets the 11 of "eleven byte" through, while the TooLarge row writes
    // 17, one more than allowed.
    const cocoa::ReadResult result = cocoa::ReadRegularFile(path, 16);
    EXPECT_EQ(result.bytes.has_value(), GetParam().read);
    if (GetParam().read) {
      EXPECT_EQ(*result.bytes, "eleven byte");
    } else {
      EXPECT_EQ(result.failure, GetParam().failure);
    }
  });
}

// The Device row needs nothing from the temporary folder: /dev/zero never reaches an end, so
// reading it to the end would not finish.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadRegularFileTest,
    ::testing::Values(
        ReadCase{"Regular", [](const wbtest::TempDir& d) { return d.Write("f", "eleven byte"); }, true, {}},
        ReadCase{"Fifo",
                 [](const wbtest::TempDir& d) {
                   const std::string p = d / "fifo";
                   EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
                   return p;
                 },
                 false, cocoa::ReadFailure::NotARegularFile},
        ReadCase{"Folder", [](const wbtest::TempDir& d) { return d.MakeFolder("folder"); }, false,
                 cocoa::ReadFailure::NotARegularFile},
        ReadCase{"Device", [](const wbtest::TempDir&) { return std::string("/dev/zero"); }, false,
                 cocoa::ReadFailure::NotARegularFile},
        ReadCase{"TooLarge", [](const wbtest::TempDir& d) { return d.Write("big", std::string(17, 'x')); }, false,
                 cocoa::ReadFailure::TooLarge},
        ReadCase{"Missing", [](const wbtest::TempDir& d) { return d / "none"; }, false, cocoa::ReadFailure::Missing}),
    [](const ::testing::TestParamInfo<ReadCase>& row) { return std::string(row.param.name); });

TEST(DesktopPictureRecordTest, AFifoInPlaceOfTheRecordIsIgnoredAndReplacedByTheNextChoice) {
  const wbtest::ScopedEnv channels("WENDLEBROOK_DEBUG", "+desktop");  // read once, on the first line printed
  const wbtest::TempDir dir;
  // Has to be set before the record's path is asked for, so that the path falls inside the
  // temporary folder and not in the user's own configuration.
  const wbtest::ScopedEnv config("XDG_CONFIG_HOME", dir.Path());
  const std::string record = cocoa::desktop::RecordedDesktopPictureFile();
  // mkfifo does not create missing parent folders.
  std::filesystem::create_directories(std::filesystem::path(record).parent_path());
  ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);

  auto backend = cocoa::desktop::MakeRecordedDesktopPicture();
  testing::internal::CaptureStderr();
  WithinSeconds(5, "reading the record", [&] { EXPECT_EQ(backend->CurrentPicture(), std::nullopt); });
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("wendlebrook:desktop: record " + record + ": it is not a regular file"), std::string::npos)
      << said;

  const std::string picture = dir.Write("Beach.jpg", "jpeg");
  WithinSeconds(5, "writing the record", [&] { EXPECT_TRUE(backend->SetPicture(picture, nullptr).done()); });
  struct stat info {};
  ASSERT_EQ(::stat(record.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode)) << "the FIFO was replaced by the record";
  // A new backend has to get the picture from the file, so this shows that the path was really
  // written and not just kept in memory by the first one.
  EXPECT_EQ(cocoa::desktop::MakeRecordedDesktopPicture()->CurrentPicture(), picture);
  // Beach.jpg lies directly in the temporary folder and the record in a folder further down, so
  // the picture is not counted here.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(record).parent_path()))
    ++files;
  EXPECT_EQ(files, 1u) << "no temporary file is left beside the record";
}

TEST(DesktopPictureRecordTest, AnUnwritableRecordIsAFailureNotASuccess) {
  const wbtest::TempDir dir;
  const wbtest::ScopedEnv config("XDG_CONFIG_HOME", dir.Path());
  const std::string record = cocoa::desktop::RecordedDesktopPictureFile();
  // A file cannot be renamed over a folder, so the record cannot be put in place. This call also
  // creates the parent folder that is listed below.
  std::filesystem::create_directories(record);  // a folder where the file should be
  const auto result = cocoa::desktop::MakeRecordedDesktopPicture()->SetPicture(dir.Write("Sky.png", "png"), nullptr);
  EXPECT_FALSE(result.done());
  // The one entry expected is the folder that was put in the record's place.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(record).parent_path()))
    ++files;
  EXPECT_EQ(files, 1u) << "the temporary file is removed again";
}

TEST(BundleMetadataTest, AFifoInPlaceOfTheMetadataGivesTheDefaults) {
  const wbtest::TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "Info.json").c_str(), 0600), 0);
  cocoa::bundle::SetContentsFolderForTesting(dir.Path());
  WithinSeconds(5, "reading the bundle's metadata", [&] {
    const cocoa::bundle::Info info = cocoa::bundle::ReadInfo();
    // Nothing is ever written to the FIFO, so these values can only be the defaults.
    EXPECT_EQ(info.name, "Wendlebrook");
    EXPECT_EQ(info.helpBookIndex, "index.html");
  });
  // Unlike ScopedEnv, this setting does not end with the scope, so it is changed by hand before
  // the temporary folder goes away.
  cocoa::bundle::SetContentsFolderForTesting("");
}
