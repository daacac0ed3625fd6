// The slideshow: while ScreenTimer repeats, every tick shows a random listed picture other than the
// selected one in the preview, selects its row and makes it the desktop picture.
#include "MW.h"
#include "SystemFolders.h"

#include <vector>

#include "framework/Random.h"
#include "framework/Runtime.h"

using fw::FolderItemPtr;
using fw::String;

void MW::ScreenTimer_Action(fw::Timer&) {
  // Every listed name but the selected row's has the same chance. The names to draw from are
  // gathered first, so that a list with nothing else to show skips the tick instead of drawing
  // for ever. A namesake in another letter case is another picture.
  const String selected = PictureListBox().Text();
  std::vector<std::size_t> drawable;
  for (std::size_t i = 0; i < newPictureArray.size(); ++i) {
    if (newPictureArray[i].Bytes() != selected.Bytes()) drawable.push_back(i);
    fw::YieldPoint();
  }
  if (drawable.empty()) return;
  std::size_t pick = std::size_t(fw::Rnd() * double(drawable.size()));
  if (pick >= drawable.size()) pick = drawable.size() - 1;
  const String name = newPictureArray[drawable[pick]].ToString();

  const FolderItemPtr file = ChildOf(PictureFolder(), name);
  // A picture that is gone or no longer opens is not shown; the next tick draws again.
  const fw::PicturePtr picture = file ? file->OpenAsVectorPicture() : nullptr;
  if (!picture) return;
  PictureCanvas().SetBackdrop(SetPicture(picture));
  const fw::Text path = file->NativePath().ToText();

  fw::Listbox& list = PictureListBox();
  const std::int64_t row = fw::FindName(name, 0, list.ListCount() - 1, [&](std::int64_t r) {
    fw::YieldPoint();
    return list.List(r);
  });
  if (row >= 0)
    list.SetSelected(row, true);
  else if (list.ListCount() > 0)
    list.SetSelected(0, true);

  SetDesktopImage(path);
}
