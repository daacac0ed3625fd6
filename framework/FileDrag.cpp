#include "FileDrag.h"

#include <QMimeData>

#include "FolderItem.h"
#include "cocoa/NSURL.h"

namespace fw {

QMimeData* FileDragMimeData(const FolderItem& file) {
  const std::string uri = cocoa::FileURIFromPath(file.Path());
  auto* mime = new QMimeData;
  mime->setData("text/uri-list", QByteArray::fromStdString(uri + "\r\n"));
  mime->setData("x-special/gnome-copied-files", QByteArray::fromStdString("copy\n" + uri));
  return mime;
}

}  // namespace fw
