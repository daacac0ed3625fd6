// The sound list: the alert sounds of the "Sounds" folder inside the system's "Library" folder, one
// file name per row, filled as soon as the list opens.
#include "MW.h"

#include "framework/Runtime.h"
#include "framework/SpecialFolder.h"

using fw::FolderItemPtr;
using fw::String;

namespace {

// Made afresh by every operation: nothing holds a folder between events.
FolderItemPtr SoundFolder() {
  const FolderItemPtr system = fw::SpecialFolder::System();
  const FolderItemPtr library = system ? system->Child("Library") : nullptr;
  return library ? library->Child("Sounds") : nullptr;
}

}  // namespace

void MW::SoundListBox_Open(fw::Listbox& list) {
  list.AcceptFileDrop("audio/mp3audio/aiff");
  SetSoundListBox();
}

void MW::SetSoundListBox() {
  fw::Listbox& list = SoundListBox();
  list.DeleteAllRows();
  const FolderItemPtr folder = SoundFolder();
  if (!folder) return;
  for (std::int64_t i = 1; i <= folder->Count(); ++i) {
    const String name = folder->Item(i)->Name();
    const String extension = String::FromCFString(PathExtension(name));
    if (extension == "aiff" || extension == "mp3") list.AddRow(name);
    fw::YieldPoint();
  }
}
