#pragma once
// The program's own record, for a desktop whose setting it cannot reach, read and written as a
// settings file the way a later run reads it.
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "DesktopPeer.h"
#include "cocoa/NSURL.h"
#include "cocoa/desktop/DesktopPictureBackends.h"

namespace wbtest {

inline std::optional<std::string> RecordedPicture() {
  // Read from a copy under a name of its own: QSettings keeps what it read of a file for the process
  // and reads it again only when its size or time changed, and two records of the same length written
  // within one tick of the file system's clock look the same to it.
  static int copies = 0;
  const QString copy = QString::fromStdString(cocoa::desktop::RecordedDesktopPictureFile()) +
                       QString(".read-%1").arg(++copies);
  const QString file = QString::fromStdString(cocoa::desktop::RecordedDesktopPictureFile());
  QFile::remove(copy);
  if (!QFileInfo(file).isFile() || !QFile::copy(file, copy)) return std::nullopt;
  QSettings record(copy, QSettings::IniFormat);
  const QString uri = record.value("DesktopPicture/uri").toString();
  QFile::remove(copy);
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
