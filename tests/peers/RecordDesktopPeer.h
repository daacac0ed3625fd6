#pragma once
// The program's own record, for a desktop whose setting it cannot reach, read and written as a
// settings file the way a later run reads it.
#include <QSettings>

#include "DesktopPeer.h"
#include "cocoa/NSURL.h"
#include "cocoa/desktop/DesktopPictureBackends.h"

namespace wbtest {

inline std::optional<std::string> RecordedPicture() {
  QSettings record(QString::fromStdString(cocoa::desktop::RecordedDesktopPictureFile()), QSettings::IniFormat);
  const QString uri = record.value("DesktopPicture/uri").toString();
  if (uri.isEmpty()) return std::nullopt;
  return cocoa::PathFromFileURI(uri.toStdString());
}

class RecordPeer : public DesktopPeer {
 public:
  bool Start(const wbtest::TempDir&, const std::string& picture, const std::string&, std::string&) override {
    QSettings record(QString::fromStdString(cocoa::desktop::RecordedDesktopPictureFile()), QSettings::IniFormat);
    record.setValue("DesktopPicture/uri", QString::fromStdString(cocoa::FileURIFromPath(picture)));
    record.sync();
    return record.status() == QSettings::NoError;
  }
  std::optional<std::string> Picture() override { return RecordedPicture(); }
  std::string Option() override { return {}; }
  void SetOption(const std::string&) override {}
};

}  // namespace wbtest
