// The preview canvas and Edit > Copy.
#include "MW.h"
#include "SystemFolders.h"

#include "framework/Clipboard.h"

fw::PicturePtr MW::SetPicture(const fw::PicturePtr& picture) {
  const int width = picture->Width();
  const int height = picture->Height();

  auto fullSize = std::make_shared<fw::Picture>(width, height, 32);
  fullSize->Graphics().DrawPicture(picture, 0, 0);
  selectPicture = fullSize;

  const int previewWidth = PictureCanvas().Width();
  const int previewHeight = PictureCanvas().Height();
  // Stretched to fill the preview: each axis by its own factor, with the screen's own pixels.
  auto preview = BitmapForCaching(previewWidth, previewHeight);
  preview->Graphics().DrawPicture(picture, 0, 0, previewWidth, previewHeight, 0, 0, width, height);
  return preview;
}

bool MW::_EditCopy_Action() {
  fw::Clipboard clipboard;
  if (selectCanVas == "PictureListBox") {
    if (selectPicture) {
      auto copy = std::make_shared<fw::Picture>(selectPicture->Width(), selectPicture->Height(), 32);
      copy->Graphics().DrawPicture(selectPicture, 0, 0);
      clipboard.SetPicture(copy);
    }
  } else if (selectCanVas == "SoundListBox") {
    // The selected sound's file is looked up but not used: what goes on the clipboard is an
    // empty item of the raw-data type "TIFF".
    [[maybe_unused]] const fw::FolderItemPtr file = ChildOf(SoundFolder(), SoundListBox().Text());
    clipboard.AddRawData("", "TIFF");
  }
  clipboard.Close();
  return true;
}

bool MW::PictureCanvas_MouseDown(fw::Canvas& canvas, std::int64_t, std::int64_t) {
  canvas.SetFocus();
  return false;
}

void MW::PictureCanvas_Paint(fw::Canvas&, fw::Graphics&) {
  // The preview shows its backdrop only.
}
