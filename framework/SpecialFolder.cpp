#include "SpecialFolder.h"

#include <QFile>
#include <QStandardPaths>

#include "cocoa/SystemRoot.h"

namespace fw::SpecialFolder {

FolderItemPtr Library() { return std::make_shared<FolderItem>(cocoa::SystemPath("Library")); }

FolderItemPtr System() { return std::make_shared<FolderItem>(cocoa::SystemPath("System")); }

FolderItemPtr Desktop() {
  const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  return std::make_shared<FolderItem>(QFile::encodeName(desktop).toStdString());
}

}  // namespace fw::SpecialFolder
