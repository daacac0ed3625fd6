#pragma once
// The two system folders the window lists, and how a row's text finds its file there. Each is made
// afresh by every operation: nothing holds a folder between events.
#include "framework/FolderItem.h"

// "Desktop Pictures" in the local Library folder; nil when there is none.
fw::FolderItemPtr PictureFolder();
// "Sounds" in the "Library" folder of the system folder; nil when there is none.
fw::FolderItemPtr SoundFolder();

// The child of that name; nil without a folder.
fw::FolderItemPtr ChildOf(const fw::FolderItemPtr& folder, const fw::String& name);

// The folder's entry that a row's text names, searched in folder order: the entry with the same
// bytes, else the first whose name is equal but for letter case (on Linux `DUP.JPG` and `dup.jpg`
// are two files, and each row must stand for its own). Nil when none, or there is no folder.
fw::FolderItemPtr EntryNamed(const fw::FolderItemPtr& folder, const fw::String& name);
