#include "Bundle.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <system_error>

#include "DebugChannel.h"
#include "RegularFile.h"

namespace cocoa::bundle {
namespace {

std::string& ContentsOverride() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string ExecutablePath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::string();
  // A bundle put elsewhere holds the executable too, so that its neighbours are found there.
  if (!ContentsOverride().empty()) return ContentsOverride() + "/MacOS/" + path.filename().string();
  return path.string();
}

std::string ContentsFolder() {
  if (!ContentsOverride().empty()) return ContentsOverride();
  return std::filesystem::path(ExecutablePath()).parent_path().parent_path().string();
}

std::string ResourcesFolder() { return ContentsFolder() + "/Resources"; }

std::string ResourcePath(const std::string& name) { return ResourcesFolder() + "/" + name; }

Info ReadInfo() {
  Info info{"Wendlebrook", "", "", "Help", "index.html"};
  const std::string file = ContentsFolder() + "/Info.json";
  const ReadResult metadata = ReadRegularFile(file, 1024 * 1024);
  if (!metadata.bytes) {
    debug::Error("bundle metadata " + file + " cannot be read");
    return info;
  }
  const QJsonObject root = QJsonDocument::fromJson(QByteArray::fromStdString(*metadata.bytes)).object();
  auto text = [&](const char* key, const std::string& fallback) {
    const auto value = root.value(QLatin1String(key));
    return value.isString() ? value.toString().toStdString() : fallback;
  };
  info.name = text("CFBundleName", info.name);
  info.version = text("CFBundleShortVersionString", info.version);
  info.copyright = text("NSHumanReadableCopyright", info.copyright);
  info.helpBookFolder = text("CFBundleHelpBookFolder", info.helpBookFolder);
  info.helpBookIndex = text("CFBundleHelpBookIndex", info.helpBookIndex);
  return info;
}

void SetContentsFolderForTesting(std::string folder) { ContentsOverride() = std::move(folder); }

}  // namespace cocoa::bundle
