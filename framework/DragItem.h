#pragma once
// What a drag carries: here, at most one file (the first file of a drop from another program).
#include "FolderItem.h"

namespace fw {

class DragItem {
 public:
  const FolderItemPtr& FolderItem() const { return folderItem_; }
  void SetFolderItem(FolderItemPtr item) { folderItem_ = std::move(item); }

 private:
  FolderItemPtr folderItem_;
};

}  // namespace fw
