// The picture list: the desktop pictures of the "Desktop Pictures" folder of the local Library
// folder, one file name per row, filled shortly after the window opens.
#include "MW.h"
#include "SystemFolders.h"

#include "app/GrovalModule.h"
#include "app/ImageResources.h"
#include "framework/Keyboard.h"
#include "framework/Runtime.h"

using fw::FolderItemPtr;
using fw::String;

namespace {

// The 51 stock desktop-picture names.
constexpr const char* kStockPictures[] = {
    "Abstract.jpg", "Antelope Canyon.jpg", "Bahamas Aerial.jpg", "Beach.jpg", "Blue Pond.jpg",
    "Bristle Grass.jpg", "Brushes.jpg", "Circles.jpg", "Death Valley.jpg", "Desert.jpg",
    "Ducks on a Misty Pond.jpg", "Eagle & Waterfall.jpg", "Earth and Moon.jpg", "Earth Horizon.jpg",
    "El Capitan 2.jpg", "El Capitan.jpg", "Elephant.jpg", "Flamingos.jpg", "Floating Ice.jpg",
    "Floating Leaves.jpg", "Foggy Forest.jpg", "Forest in Mist.jpg", "Foxtail Barley.jpg", "Frog.jpg",
    "Galaxy.jpg", "Grass Blades.jpg", "Hawaiian Print.jpg", "Isles.jpg", "Lake.jpg", "Lion.jpg",
    "Milky Way.jpg", "Moon.jpg", "Mountain Range.jpg", "Mt. Fuji.jpg", "Pink Forest.jpg",
    "Pink Lotus Flower.jpg", "Poppies.jpg", "Red Bells.jpg", "Rice Paddy.jpg", "Rolling Waves.jpg",
    "Shapes.jpg", "Sky.jpg", "Snow.jpg", "Underwater.jpg", "Wave.jpg", "Yosemite 2.jpg", "Yosemite 3.jpg",
    "Yosemite 4.jpg", "Yosemite 5.jpg", "Yosemite.jpg", "Zebras.jpg",
};

// Whether the row `name` is one of the stock pictures `stockNames`. The stock name with the same bytes
// wins; one that differs only in letter case counts when the folder holds no file of the stock name itself.
bool IsStockPicture(const std::vector<fw::Text>& stockNames, const FolderItemPtr& folder, const String& name) {
  const std::int64_t stock = fw::FindName(name, 0, std::int64_t(stockNames.size()) - 1, [&](std::int64_t k) {
    fw::YieldPoint();
    return stockNames[std::size_t(k)].ToString();
  });
  if (stock < 0) return false;
  const String stockName = stockNames[std::size_t(stock)].ToString();
  if (stockName.Bytes() == name.Bytes()) return true;
  // `moon.jpg` beside `Moon.jpg` is the user's own picture; alone, it is the stock one in another case.
  const FolderItemPtr namesake = ChildOf(folder, stockName);
  return !(namesake && namesake->Exists());
}

}  // namespace

void MW::PictureListBox_Open(fw::Listbox& list) {
  list.AcceptFileDrop("image/jpgimage/png");
  std::vector<fw::Text> stock;
  stock.reserve(std::size(kStockPictures));
  for (const char* name : kStockPictures) stock.emplace_back(name);
  systemDTPictureArray = std::move(stock);
  DelayTimer().SetMode(1);
}

void MW::DelayTimer_Action(fw::Timer&) {
  SetPictureListBox();
  IconCanvas().SetVisible(true);
}

void MW::SetPictureListBox() {
  const FolderItemPtr folder = PictureFolder();
  fw::Listbox& list = PictureListBox();
  list.DeleteAllRows();
  newPictureArray.clear();

  if (folder) {
    for (std::int64_t i = 1; i <= folder->Count(); ++i) {
      const FolderItemPtr entry = folder->Item(i);
      const String name = entry->Name();
      const String extension = String::FromCFString(PathExtension(name));
      if (extension == "jpg" || extension == "png") {
        list.AddRow(name);
        newPictureArray.push_back(name.ToText());
      }
      fw::YieldPoint();
    }
    list.Refresh(true);
  }

  GrovalModule::StopTimes(20.0);

  // The row of the desktop picture's name; row 0 when none bears it. Among rows that differ only in
  // letter case (`DUP.JPG`, `Dup.jpg`: two files here) the one with the same bytes wins.
  const String desktopName = GetDesktopImageName().ToString();
  const std::int64_t desktopRow = fw::FindName(desktopName, 0, list.ListCount() - 1, [&](std::int64_t r) {
    fw::YieldPoint();
    return list.List(r);
  });
  if (desktopRow >= 0) {
    list.SetSelected(desktopRow, true);
  } else if (list.ListCount() > 0) {
    list.SetSelected(0, true);
  }

  if (!folder) return;
  const FolderItemPtr file = ChildOf(folder, list.Text());
  if (const fw::PicturePtr picture = file ? file->OpenAsPicture() : nullptr)
    PictureCanvas().SetBackdrop(SetPicture(picture));
}

void MW::PictureListBox_DoubleClick(fw::Listbox& list) {
  const FolderItemPtr file = ChildOf(PictureFolder(), list.Text());
  if (const fw::PicturePtr picture = file ? file->OpenAsPicture() : nullptr) {
    PictureCanvas().SetBackdrop(SetPicture(picture));
    PictureCanvas().SetFocus();
  }
  selectCanVas = "PictureListBox";
}

bool MW::PictureListBox_DragRow(fw::Listbox& list, fw::DragItem& drag, std::int64_t) {
  const FolderItemPtr folder = PictureFolder();
  const String selected = list.Text();

  if (!fw::Keyboard::AltKey()) {
    // The entry with the row's exact name, so that dragging `dup.jpg` never hands out `DUP.JPG`.
    if (const FolderItemPtr entry = EntryNamed(folder, selected)) drag.SetFolderItem(entry);
    return true;
  }

  // With the Option key the drag carries nothing; a picture of the user's own is revealed.
  if (IsStockPicture(systemDTPictureArray, folder, selected)) return true;
  RevealOnDesktop(ChildOf(folder, selected));
  return true;
}

void MW::PictureListBox_DropObject(fw::Listbox& list, fw::DragItem& drop, std::int64_t) {
  if (!drop.FolderItem()) return;
  const String ending = fw::Right(drop.FolderItem()->Name(), 3);
  const FolderItemPtr folder = PictureFolder();
  if (!folder || !folder->Exists()) return;
  if (ending == "jpg" || ending == "png") RevealOnDesktop(ChildOf(folder, list.Text()));
}

bool MW::PictureListBox_CellBackgroundPaint(fw::Listbox& list, fw::Graphics& g, std::int64_t row, std::int64_t) {
  return PaintRowBackground(list, g, row);
}

bool MW::PaintRowBackground(fw::Listbox& list, fw::Graphics& g, std::int64_t row) {
  // The cells together show one copy of the picture that starts at row 0 and scrolls with the rows.
  g.ClearRect(0, 0, g.Width(), g.Height());
  const fw::PicturePtr back = ListBack();
  if (back) g.DrawPicture(back, 0, -double(row) * list.RowHeight());
  return false;
}
