// With no desktop whose setting we can reach, the picture is kept in a record of our own, so that
// the choice still outlasts the program. The record holds the file:// URI, which keeps the name's
// bytes whatever they are. It is read only when it is a regular file and replaced whole when written,
// so a FIFO in its place cannot hang the window and a crash mid-write cannot leave half a record.
#include <cstdlib>

#include "../DebugChannel.h"
#include "../NSURL.h"
#include "../RegularFile.h"
#include "DesktopPictureBackends.h"

namespace cocoa::desktop {
namespace {

// The record is a settings file of one group and one key, as QSettings writes an INI file.
constexpr char kGroupLine[] = "[DesktopPicture]";
constexpr char kUriKey[] = "uri=";
constexpr std::size_t kLargestRecord = 64 * 1024;

std::string UriInRecord(const std::string& record) {
  bool inGroup = false;
  std::size_t start = 0;
  while (start < record.size()) {
    std::size_t end = record.find('\n', start);
    if (end == std::string::npos) end = record.size();
    std::string line = record.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    start = end + 1;
    if (!line.empty() && line.front() == '[') {
      inGroup = line == kGroupLine;
    } else if (inGroup && line.rfind(kUriKey, 0) == 0) {
      std::string value = line.substr(sizeof(kUriKey) - 1);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      return value;
    }
  }
  return {};
}

const char* Describe(ReadFailure failure) {
  switch (failure) {
    case ReadFailure::Missing: return "there is none yet";
    case ReadFailure::NotARegularFile: return "it is not a regular file, so it is ignored";
    case ReadFailure::TooLarge: return "it is too large to be ours, so it is ignored";
    case ReadFailure::Unreadable: return "it cannot be read";
  }
  return "";
}

class RecordedDesktopPicture final : public DesktopPictureBackend {
 public:
  std::string Name() const override { return "record"; }

  std::optional<std::string> CurrentPicture() override {
    const std::string file = RecordedDesktopPictureFile();
    const ReadResult record = ReadRegularFile(file, kLargestRecord);
    if (!record.bytes) {
      debug::Print(debug::Channel::Desktop, "record " + file + ": " + Describe(record.failure));
      return std::nullopt;
    }
    const std::string uri = UriInRecord(*record.bytes);
    debug::Print(debug::Channel::Desktop, "record " + file + ": uri = '" + uri + "'");
    if (uri.empty()) return std::nullopt;
    return PathFromFileURI(uri);
  }

  // The record draws nothing, so it has no options of its own.
  PictureOptions CurrentOptions() override { return {Name(), {}}; }

  Status SetPicture(const std::string& pathBytes, const PictureOptions*) override {
    const std::string file = RecordedDesktopPictureFile();
    const std::string uri = FileURIFromPath(pathBytes);
    debug::Print(debug::Channel::Desktop, "record " + file + ": uri := '" + uri + "'");
    const std::string failure = WriteFileReplacing(file, std::string(kGroupLine) + "\n" + kUriKey + uri + "\n");
    if (!failure.empty()) return Status::Failed("cannot write the desktop picture record: " + failure);
    return Status::Done();
  }
};

}  // namespace

std::string RecordedDesktopPictureFile() {
  // The XDG base directory rule: XDG_CONFIG_HOME when it is an absolute path, else ~/.config.
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  std::string folder;
  if (configHome && configHome[0] == '/') {
    folder = configHome;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home ? home : "") + "/.config";
  }
  return folder + "/Wendlebrook/DesktopPicture.conf";
}

std::unique_ptr<DesktopPictureBackend> MakeRecordedDesktopPicture() {
  return std::make_unique<RecordedDesktopPicture>();
}

}  // namespace cocoa::desktop
