// The toolbar's seven commands: open the pictures' and the sounds' folders, rebuild either list,
// make the selected picture the desktop picture, switch the slideshow, run the extraction script.
#include "MW.h"
#include "SystemFolders.h"

#include "app/App.h"
#include "framework/MsgBox.h"

using fw::FolderItemPtr;
using fw::String;

void MW::Toolbar11_Open(Toolbar1&) {}

void MW::Toolbar11_Action(Toolbar1&, fw::ToolItem& item) {
  const String name = item.Name();
  if (name == "ButtonItem0") {
    const FolderItemPtr folder = PictureFolder();
    if (folder) OpenFolder(folder->NativePath().ToCFString());
  } else if (name == "ButtonItem1") {
    SetPictureListBox();
  } else if (name == "ButtonItem2") {
    const FolderItemPtr file = EntryNamed(PictureFolder(), PictureListBox().Text());
    if (file) SetDesktopImage(file->NativePath().ToText());
  } else if (name == "ButtonItem3") {
    if (ScreenTimer().Mode() == 0) {
      ScreenTimer().SetMode(2);
    } else if (ScreenTimer().Mode() == 2) {
      ScreenTimer().SetMode(0);
    }
  } else if (name == "ButtonItem4") {
    const FolderItemPtr executable = App().ExecutableFile();
    const FolderItemPtr contents = executable && executable->Parent() ? executable->Parent()->Parent() : nullptr;
    const FolderItemPtr script = ChildOf(ChildOf(contents, "Resources"), "copyresorce.command");
    if (script)
      script->Launch(true);
    else
      fw::MsgBox("開くファイルが見つかりません:\nResources/copyresorce.command");
  } else if (name == "ButtonItem5") {
    const FolderItemPtr folder = SoundFolder();
    if (folder) OpenFolder(folder->NativePath().ToCFString());
  } else if (name == "ButtonItem6") {
    SetSoundListBox();
  }
}
