// The main window's 21 controls: made in a fixed order, each with its name, its property record,
// for two canvases a backdrop, and its event handlers.
#include "MW.h"

#include "app/ImageResources.h"

using fw::kNoIndex;
using fw::Property;
using fw::PropertyRecord;
using fw::String;
using C = fw::Color;

namespace {

PropertyRecord ListBoxRecord(const char* name, int left, int top, int width, int height, int tabIndex) {
  return {{"Name", String(name)}, {"Index", kNoIndex}, {"Left", left}, {"Top", top}, {"Width", width},
          {"Height", height}, {"LockLeft", false}, {"LockTop", false}, {"LockRight", false},
          {"LockBottom", false}, {"TabIndex", tabIndex}, {"TabPanelIndex", 0}, {"TabStop", true},
          {"_ScrollOffset", 0}, {"_ScrollWidth", -1}, {"AutoDeactivate", true}, {"Border", true},
          {"ColumnCount", 1}, {"ColumnWidths", String("")}, {"DefaultRowHeight", -1}, {"Enabled", true},
          {"GridLinesHorizontal", 0}, {"GridLinesVertical", 0}, {"HasHeading", false}, {"HeadingIndex", -1},
          {"HelpTag", String("")}, {"InitialValue", String("")}, {"ScrollbarHorizontal", false},
          {"ScrollBarVertical", true}, {"ShowDropIndicator", false}, {"Transparent", true},
          {"UseFocusRing", false}, {"Visible", true}, {"Bold", false}, {"Italic", false},
          {"TextFont", String("Verdana")}, {"TextSize", 12.0}, {"TextUnit", 0}, {"Underline", false},
          {"AutoHideScrollbars", true}, {"ColumnsResizable", false}, {"EnableDrag", true},
          {"EnableDragReorder", false}, {"Hierarchical", false}, {"RequiresSelection", false},
          {"SelectionType", 0}, {"DataSource", String("")}, {"DataField", String("")},
          {"InitialParent", String("")}};
}

struct LabelPlace {
  int left, top, width, height, tabIndex;
  const char* text;
};

constexpr LabelPlace kLabels[] = {
    {10, 10, 179, 25, 7, "ディスクトップ画像(Jpg/Png)"},
    {428, 9, 100, 25, 8, "デスクトップ"},
    {809, 11, 110, 25, 9, "システムサウンド"},
    {844, 447, 110, 25, 16, "システムアイコン"},
    {531, 446, 110, 25, 17, "システムカーソル"},
    {310, 445, 110, 25, 20, "カスタムカーソル"},
    {122, 466, 130, 25, 21, "カーソルが変化します"},
};

PropertyRecord LabelRecord(std::int64_t index) {
  const LabelPlace& l = kLabels[index];
  return {{"Name", String("Labels")}, {"Index", index}, {"Left", l.left}, {"Top", l.top}, {"Width", l.width},
          {"Height", l.height}, {"LockLeft", true}, {"LockTop", true}, {"LockRight", false},
          {"LockBottom", false}, {"TabIndex", l.tabIndex}, {"TabPanelIndex", 0}, {"TabStop", true},
          {"AutoDeactivate", true}, {"Enabled", true}, {"HelpTag", String("")}, {"Multiline", false},
          {"Selectable", false}, {"Text", String(l.text)}, {"TextAlign", 0}, {"TextColor", C::FromRGB(0x000000)},
          {"Transparent", true}, {"Visible", true}, {"Bold", false}, {"Italic", false},
          {"TextFont", String("System")}, {"TextSize", 14.0}, {"TextUnit", 0}, {"Underline", false},
          {"DataSource", String("")}, {"DataField", String("")}, {"InitialParent", String("")}};
}

struct CanvasPlace {
  const char* name;
  int left, top, width, height;
  bool lockLeft, lockTop;
  int tabIndex;
  bool useFocusRing, visible, acceptFocus, transparent;
};

PropertyRecord CanvasRecord(const CanvasPlace& c) {
  return {{"Name", String(c.name)}, {"Index", kNoIndex}, {"Left", c.left}, {"Top", c.top}, {"Width", c.width},
          {"Height", c.height}, {"LockLeft", c.lockLeft}, {"LockTop", c.lockTop}, {"LockRight", false},
          {"LockBottom", false}, {"TabIndex", c.tabIndex}, {"TabPanelIndex", 0}, {"TabStop", true},
          {"AutoDeactivate", true}, {"Enabled", true}, {"HelpTag", String("")}, {"UseFocusRing", c.useFocusRing},
          {"Visible", c.visible}, {"AcceptFocus", c.acceptFocus}, {"AcceptTabs", false}, {"DoubleBuffer", false},
          {"EraseBackground", true}, {"Transparent", c.transparent}, {"InitialParent", String("")}};
}

constexpr CanvasPlace kSpeakerCanvas{"SpeakerCanvas", 743, 4, 22, 36, true, true, 10, true, true, false, true};
constexpr CanvasPlace kSpeakerCanvas1{"SpeakerCanvas1", 764, 4, 36, 36, true, true, 11, true, true, false, true};
constexpr CanvasPlace kPictureCanvas{"PictureCanvas", 155, 43, 690, 400, false, false, 12, false, true, true, false};
constexpr CanvasPlace kIconCanvas{"IconCanvas", 735, 461, 32, 32, true, true, 13, true, false, false, true};

PropertyRecord TimerRecord(int mode, int period) { return {{"Mode", mode}, {"Period", period}}; }

PropertyRecord PopupRecord(const char* name, int left, int top, int width, int height, int tabIndex) {
  return {{"Name", String(name)}, {"Index", kNoIndex}, {"Left", left}, {"Top", top}, {"Width", width},
          {"Height", height}, {"LockLeft", true}, {"LockTop", true}, {"LockRight", false},
          {"LockBottom", false}, {"TabIndex", tabIndex}, {"TabPanelIndex", 0}, {"TabStop", true},
          {"AutoDeactivate", true}, {"Enabled", true}, {"HelpTag", String("")}, {"InitialValue", String("")},
          {"ListIndex", 0}, {"Transparent", true}, {"Visible", true}, {"TextFont", String("System")},
          {"TextSize", 0.0}, {"TextUnit", 0}, {"Bold", false}, {"Italic", false}, {"Underline", false},
          {"DataSource", String("")}, {"DataField", String("")}, {"InitialParent", String("")}};
}

const PropertyRecord kToolbarRecord = {{"Name", String("Toolbar11")}, {"Index", kNoIndex}, {"Visible", true},
                                       {"Enabled", true}, {"InitialParent", String("")}, {"TabPanelIndex", 0}};

const PropertyRecord kRectangleRecord = {
    {"Name", String("Rectangle1")}, {"Index", kNoIndex}, {"Left", 2}, {"Top", 444}, {"Width", 996},
    {"Height", 3}, {"LockLeft", false}, {"LockTop", false}, {"LockRight", false}, {"LockBottom", false},
    {"TabIndex", 0}, {"TabPanelIndex", 0}, {"AutoDeactivate", true}, {"BorderWidth", 3},
    {"BottomRightColor", C::FromRGB(0x808080)}, {"Enabled", true}, {"FillColor", C::FromRGB(0xFFFFFF)},
    {"HelpTag", String("")}, {"TopLeftColor", C::FromRGB(0xE6E6E6)}, {"Transparent", true}, {"Visible", true},
    {"InitialParent", String("")}};

}  // namespace

void MW_Labels::Constructor(std::int64_t index) {
  SetIndex(index);
  fw::Label::Constructor();
}

void MW_Labels::Constructor() {
  // A further member of the set, made at run time: it looks like the first label.
  _SetProperties(LabelRecord(0));
  SetIndex(0);
  if (Window()) Window()->_AddControl(*this, "Labels");
  fw::Label::Constructor();
}

void MW::_CreateControls0() {
  // Each control: made, constructed, registered, given its backdrop (two canvases), its record and
  // its handlers, before the next one is made.
  auto& pictureList = __New<fw::Listbox>();
  pictureList.Constructor();
  _AddControl(pictureList, "PictureListBox");
  pictureList._SetProperties(ListBoxRecord("PictureListBox", 5, 44, 150, 400, 3));
  pictureList.OpenEvent.Attach([this](fw::Control& c) { PictureListBox_Open(static_cast<fw::Listbox&>(c)); });
  pictureList.DoubleClick.Attach([this](fw::Listbox& l) { PictureListBox_DoubleClick(l); });
  pictureList.DragRow.Attach([this](fw::Listbox& l, fw::DragItem& d, std::int64_t r) { return PictureListBox_DragRow(l, d, r); });
  pictureList.DropObject.Attach([this](fw::Listbox& l, fw::DragItem& d, std::int64_t a) { PictureListBox_DropObject(l, d, a); });
  pictureList.CellBackgroundPaint.Attach([this](fw::Listbox& l, fw::Graphics& g, std::int64_t r, std::int64_t c) {
    return PictureListBox_CellBackgroundPaint(l, g, r, c);
  });

  auto& soundList = __New<fw::Listbox>();
  soundList.Constructor();
  _AddControl(soundList, "SoundListBox");
  soundList._SetProperties(ListBoxRecord("SoundListBox", 844, 44, 150, 400, 6));
  soundList.OpenEvent.Attach([this](fw::Control& c) { SoundListBox_Open(static_cast<fw::Listbox&>(c)); });
  soundList.DoubleClick.Attach([this](fw::Listbox& l) { SoundListBox_DoubleClick(l); });
  soundList.DragRow.Attach([this](fw::Listbox& l, fw::DragItem& d, std::int64_t r) { return SoundListBox_DragRow(l, d, r); });
  soundList.DropObject.Attach([this](fw::Listbox& l, fw::DragItem& d, std::int64_t a) { SoundListBox_DropObject(l, d, a); });
  soundList.CellBackgroundPaint.Attach([this](fw::Listbox& l, fw::Graphics& g, std::int64_t r, std::int64_t c) {
    return SoundListBox_CellBackgroundPaint(l, g, r, c);
  });

  auto makeLabel = [this](std::int64_t index) {
    auto& label = __New<MW_Labels>();
    label.Constructor(index);
    _AddControl(label, "Labels");
    label._SetProperties(LabelRecord(index));
  };
  makeLabel(0);
  makeLabel(1);
  makeLabel(2);

  auto& speaker = __New<fw::Canvas>();
  speaker.Constructor();
  _AddControl(speaker, "SpeakerCanvas");
  speaker.SetBackdrop(Speaker0());
  speaker._SetProperties(CanvasRecord(kSpeakerCanvas));

  auto& speakerTimer = __New<fw::Timer>();
  speakerTimer.Constructor();
  _AddControl(speakerTimer, "SpeakerTimer");
  speakerTimer._SetProperties(TimerRecord(0, 10));
  speakerTimer.Action.Attach([this](fw::Timer& t) { SpeakerTimer_Action(t); });

  auto& toolbar = __New<Toolbar1>();
  toolbar.Constructor();
  _AddControl(toolbar, "Toolbar11");
  toolbar._SetProperties(kToolbarRecord);
  toolbar.OpenEvent.Attach([this](fw::Control& c) { Toolbar11_Open(static_cast<Toolbar1&>(c)); });
  toolbar.ActionEvent.Attach([this](fw::Toolbar& t, fw::ToolItem& i) { Toolbar11_Action(static_cast<Toolbar1&>(t), i); });

  auto& actions = __New<fw::Canvas>();
  actions.Constructor();
  _AddControl(actions, "SpeakerCanvas1");
  actions.SetBackdrop(Actions());
  actions._SetProperties(CanvasRecord(kSpeakerCanvas1));

  auto& screenTimer = __New<fw::Timer>();
  screenTimer.Constructor();
  _AddControl(screenTimer, "ScreenTimer");
  screenTimer._SetProperties(TimerRecord(0, 6000));
  screenTimer.Action.Attach([this](fw::Timer& t) { ScreenTimer_Action(t); });

  auto& preview = __New<fw::Canvas>();
  preview.Constructor();
  _AddControl(preview, "PictureCanvas");
  preview._SetProperties(CanvasRecord(kPictureCanvas));
  preview.Paint.Attach([this](fw::Canvas& c, fw::Graphics& g) { PictureCanvas_Paint(c, g); });
  preview.MouseDown.Attach([this](fw::Canvas& c, std::int64_t x, std::int64_t y) { return PictureCanvas_MouseDown(c, x, y); });

  auto& delayTimer = __New<fw::Timer>();
  delayTimer.Constructor();
  _AddControl(delayTimer, "DelayTimer");
  delayTimer._SetProperties(TimerRecord(2, 500));
  delayTimer.Action.Attach([this](fw::Timer& t) { DelayTimer_Action(t); });

  auto& divider = __New<fw::Rectangle>();
  divider.Constructor();
  _AddControl(divider, "Rectangle1");
  divider._SetProperties(kRectangleRecord);

  auto& icon = __New<fw::Canvas>();
  icon.Constructor();
  _AddControl(icon, "IconCanvas");
  icon._SetProperties(CanvasRecord(kIconCanvas));
  icon.OpenEvent.Attach([this](fw::Control& c) { IconCanvas_Open(static_cast<fw::Canvas&>(c)); });

  auto makePopup = [this](const char* name, int left, int top, int width, int height, int tabIndex) {
    auto& popup = __New<fw::PopupMenu>();
    popup.Constructor();
    _AddControl(popup, name);
    popup._SetProperties(PopupRecord(name, left, top, width, height, tabIndex));
  };
  makePopup("IcomnPopupMenu", 788, 471, 199, 21, 14);
  IcomnPopupMenu().OpenEvent.Attach([this](fw::Control& c) { IcomnPopupMenu_Open(static_cast<fw::PopupMenu&>(c)); });
  IcomnPopupMenu().Change.Attach([this](fw::PopupMenu& p) { IcomnPopupMenu_Change(p); });
  makeLabel(3);
  makeLabel(4);
  makePopup("IcomnPopupMenu1", 477, 465, 199, 27, 18);
  IcomnPopupMenu1().OpenEvent.Attach([this](fw::Control& c) { IcomnPopupMenu1_Open(static_cast<fw::PopupMenu&>(c)); });
  IcomnPopupMenu1().Change.Attach([this](fw::PopupMenu& p) { IcomnPopupMenu1_Change(p); });
  makePopup("IcomnPopupMenu2", 260, 464, 199, 27, 19);
  IcomnPopupMenu2().OpenEvent.Attach([this](fw::Control& c) { IcomnPopupMenu2_Open(static_cast<fw::PopupMenu&>(c)); });
  IcomnPopupMenu2().Change.Attach([this](fw::PopupMenu& p) { IcomnPopupMenu2_Change(p); });
  makeLabel(5);
  makeLabel(6);
}
