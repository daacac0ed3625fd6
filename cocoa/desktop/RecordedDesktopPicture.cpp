// With no desktop whose setting we can reach, the picture is kept in a record of our own, so that
// the choice still outlasts the program. The record holds the file:// URI, which keeps the name's
// bytes whatever they are.
#include <QFile>
#include <QSettings>

#include <cstdlib>

#include "../DebugChannel.h"
#include "../NSURL.h"
#include "DesktopPictureBackends.h"

namespace cocoa::desktop {
namespace {

constexpr char kPictureKey[] = "DesktopPicture/uri";

class RecordedDesktopPicture final : public DesktopPictureBackend {
 public:
  std::string Name() const override { return "record"; }

  std::optional<std::string> CurrentPicture() override {
    QSettings record(Location(), QSettings::IniFormat);
    const std::string uri = record.value(kPictureKey).toString().toStdString();
    debug::Print("desktop", "record " + RecordedDesktopPictureFile() + ": " + kPictureKey + " = '" + uri + "'");
    if (uri.empty()) return std::nullopt;
    return PathFromFileURI(uri);
  }

  // The record draws nothing, so it has no options of its own.
  PictureOptions CurrentOptions() override { return {Name(), {}}; }

  SetResult SetPicture(const std::string& pathBytes, const PictureOptions*) override {
    const std::string uri = FileURIFromPath(pathBytes);
    debug::Print("desktop", "record " + RecordedDesktopPictureFile() + ": " + kPictureKey + " := '" + uri + "'");
    QSettings record(Location(), QSettings::IniFormat);
    record.setValue(kPictureKey, QString::fromStdString(uri));
    record.sync();
    if (record.status() != QSettings::NoError)
      return SetResult::Failed("cannot write the desktop picture record " + RecordedDesktopPictureFile());
    return SetResult::Done();
  }

 private:
  static QString Location() { return QFile::decodeName(QByteArray::fromStdString(RecordedDesktopPictureFile())); }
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
