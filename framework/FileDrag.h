#pragma once
// What a file dragged out of the program carries, in the forms other programs take: a uri-list of
// the file's percent-encoded bytes, and the file managers' copy form.
class QMimeData;

namespace fw {

class FolderItem;

QMimeData* FileDragMimeData(const FolderItem& file);

}  // namespace fw
