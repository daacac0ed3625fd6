// A file dragged out of a list reaches other programs as a file: its uri-list entry decodes to the
// very bytes of its path, whatever characters the name holds.
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

#include "cocoa/NSURL.h"
#include "framework/FileDrag.h"
#include "framework/FolderItem.h"

TEST(FileDrag, CarriesTheFileAsAUriOtherProgramsDecodeToTheSamePath) {
  const char* paths[] = {"/p/Desktop Pictures/Beach.jpg", "/p/#1 100% ?.png", "/p/-leading.jpg",
                         "/p/日本の海.jpg", "/p/caf\xe9.png"};
  for (const char* path : paths) {
    const std::unique_ptr<QMimeData> mime(fw::FileDragMimeData(fw::FolderItem(path)));
    ASSERT_TRUE(mime->hasFormat("text/uri-list"));
    const QByteArray line = mime->data("text/uri-list").trimmed();
    EXPECT_EQ(cocoa::PathFromFileURI(line.toStdString()), std::string(path)) << path;
    const QUrl url = QUrl::fromEncoded(line, QUrl::StrictMode);
    EXPECT_TRUE(url.isValid() && url.isLocalFile()) << line.toStdString();
    if (QByteArray(path).startsWith("/p/caf")) continue;  // Qt decodes names as UTF-8
    EXPECT_EQ(url.toLocalFile().toStdString(), path);
    ASSERT_EQ(mime->urls().size(), 1);
    EXPECT_TRUE(mime->data("x-special/gnome-copied-files").startsWith("copy\n"));
  }
}
