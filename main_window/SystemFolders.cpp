#include "SystemFolders.h"

#include "framework/Runtime.h"
#include "framework/SpecialFolder.h"

fw::FolderItemPtr PictureFolder() { return ChildOf(fw::SpecialFolder::Library(), "Desktop Pictures"); }

fw::FolderItemPtr SoundFolder() { return ChildOf(ChildOf(fw::SpecialFolder::System(), "Library"), "Sounds"); }

fw::FolderItemPtr ChildOf(const fw::FolderItemPtr& folder, const fw::String& name) {
  return folder ? folder->Child(name) : nullptr;
}

fw::FolderItemPtr EntryNamed(const fw::FolderItemPtr& folder, const fw::String& name) {
  if (!folder || name.IsEmpty()) return nullptr;
  const std::int64_t found = fw::FindName(name, 1, folder->Count(), [&](std::int64_t i) {
    fw::YieldPoint();
    return folder->Item(i)->Name();
  });
  return found >= 1 ? folder->Item(found) : nullptr;
}
