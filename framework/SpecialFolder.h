#pragma once
// The standard folders, under the system root (see cocoa/SystemRoot.h); the user's Desktop folder is
// the XDG desktop directory.
#include "FolderItem.h"

namespace fw::SpecialFolder {

FolderItemPtr Library();
FolderItemPtr System();
FolderItemPtr Desktop();

}  // namespace fw::SpecialFolder
