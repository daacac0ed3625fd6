#include "MW.h"

#include "app/ImageResources.h"
#include "framework/Exceptions.h"
#include "framework/WindowRegistry.h"

using fw::ControlCast;

MW::MW() = default;
MW::~MW() = default;

void MW::Layout() {
  SetBackdrop(WindowBack());
  _SetProperties({
      {"Width", 1000},
      {"Height", 500},
      {"MinWidth", 64},
      {"MinHeight", 64},
      {"MaxWidth", 32000},
      {"MaxHeight", 32000},
      {"Frame", 0},
      {"Title", fw::String("Wendlebrook")},
      {"CloseButton", true},
      {"Resizeable", false},
      {"MaximizeButton", false},
      {"MinimizeButton", true},
      {"FullScreenButton", false},
      {"Composite", false},
      {"MacProcID", 0},
      {"FullScreen", false},
      {"LiveResize", false},
      {"Placement", 1},
      {"Visible", true},
      {"HasBackColor", true},
      {"BackColor", fw::Color::FromRGB(0xE6E6E6)},
      {"MenuBarVisible", true},
  });
}

void MW::CreateControls() { _CreateControls0(); }

// clang-format off
fw::Listbox& MW::PictureListBox() const { return ControlCast<fw::Listbox>(_ControlByName("PictureListBox"), "PictureListBox"); }
fw::Listbox& MW::SoundListBox() const { return ControlCast<fw::Listbox>(_ControlByName("SoundListBox"), "SoundListBox"); }
MW_Labels& MW::Labels(std::int64_t index) const { return ControlCast<MW_Labels>(_ControlByNameIndex("Labels", index), "Labels"); }
fw::Canvas& MW::SpeakerCanvas() const { return ControlCast<fw::Canvas>(_ControlByName("SpeakerCanvas"), "SpeakerCanvas"); }
fw::Timer& MW::SpeakerTimer() const { return ControlCast<fw::Timer>(_ControlByName("SpeakerTimer"), "SpeakerTimer"); }
Toolbar1& MW::Toolbar11() const { return ControlCast<Toolbar1>(_ControlByName("Toolbar11"), "Toolbar11"); }
fw::Canvas& MW::SpeakerCanvas1() const { return ControlCast<fw::Canvas>(_ControlByName("SpeakerCanvas1"), "SpeakerCanvas1"); }
fw::Timer& MW::ScreenTimer() const { return ControlCast<fw::Timer>(_ControlByName("ScreenTimer"), "ScreenTimer"); }
fw::Canvas& MW::PictureCanvas() const { return ControlCast<fw::Canvas>(_ControlByName("PictureCanvas"), "PictureCanvas"); }
fw::Timer& MW::DelayTimer() const { return ControlCast<fw::Timer>(_ControlByName("DelayTimer"), "DelayTimer"); }
fw::Rectangle& MW::Rectangle1() const { return ControlCast<fw::Rectangle>(_ControlByName("Rectangle1"), "Rectangle1"); }
fw::Canvas& MW::IconCanvas() const { return ControlCast<fw::Canvas>(_ControlByName("IconCanvas"), "IconCanvas"); }
fw::PopupMenu& MW::IcomnPopupMenu() const { return ControlCast<fw::PopupMenu>(_ControlByName("IcomnPopupMenu"), "IcomnPopupMenu"); }
fw::PopupMenu& MW::IcomnPopupMenu1() const { return ControlCast<fw::PopupMenu>(_ControlByName("IcomnPopupMenu1"), "IcomnPopupMenu1"); }
fw::PopupMenu& MW::IcomnPopupMenu2() const { return ControlCast<fw::PopupMenu>(_ControlByName("IcomnPopupMenu2"), "IcomnPopupMenu2"); }
// clang-format on

class MW& MW() {
  auto window = fw::_GetImplicitWindow("MW.MW");
  if (!window) {
    window = std::make_shared<class MW>();
    window->Constructor();
  }
  auto* mw = dynamic_cast<class MW*>(window.get());
  if (!mw) throw fw::IllegalCastException("the window MW.MW is no MW");
  return *mw;
}
