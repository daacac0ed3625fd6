// The sound list: the alert sounds of the "Sounds" folder inside the system's "Library" folder, one
// file name per row, filled as soon as the list opens. A double-click plays the row's sound while
// the speaker animates, a row drags out as its file, and a dropped sound file reveals the selected
// row's file.
#include "MW.h"
#include "SystemFolders.h"

#include "framework/Runtime.h"
#include "framework/Sound.h"

using fw::FolderItemPtr;
using fw::String;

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

void MW::SoundListBox_DoubleClick(fw::Listbox& list) {
  const FolderItemPtr file = EntryNamed(SoundFolder(), list.Text());
  if (file && file->Exists()) {
    // A file that is no sound (a folder or a FIFO named like one, an empty file) starts nothing,
    // as a missing one does; one that fails only while it plays has the speaker run all the same.
    if (const fw::SoundPtr sound = file->OpenAsSound()) {
      SpeakerTimer().SetMode(2);
      sound->Play();
    }
  }
  PictureCanvas().SetFocus();
  selectCanVas = "SoundListBox";
}

bool MW::SoundListBox_DragRow(fw::Listbox& list, fw::DragItem& drag, std::int64_t) {
  if (const FolderItemPtr file = EntryNamed(SoundFolder(), list.Text())) drag.SetFolderItem(file);
  return true;
}

void MW::SoundListBox_DropObject(fw::Listbox& list, fw::DragItem& drop, std::int64_t) {
  // A drop that carries no file is no sound file either.
  if (!drop.FolderItem()) return;
  const String ending = fw::Right(drop.FolderItem()->Name(), 4);
  const FolderItemPtr folder = SoundFolder();
  if (!folder || !folder->Exists()) return;
  if (ending == "aiff" || ending == ".mp3") RevealOnDesktop(EntryNamed(folder, list.Text()));
}

bool MW::SoundListBox_CellBackgroundPaint(fw::Listbox& list, fw::Graphics& g, std::int64_t row, std::int64_t) {
  return PaintRowBackground(list, g, row);
}
