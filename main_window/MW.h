#pragma once
// The program's only window: the picture list on the left, the preview in the middle, the sound
// list on the right, the toolbar, the speaker icon and the gallery row under the divider.
#include <vector>

#include "Toolbar1.h"
#include "cocoa/NSString.h"
#include "framework/Canvas.h"
#include "framework/DragItem.h"
#include "framework/Graphics.h"
#include "framework/Label.h"
#include "framework/Listbox.h"
#include "framework/Picture.h"
#include "framework/PopupMenu.h"
#include "framework/Rectangle.h"
#include "framework/Timer.h"
#include "framework/Window.h"

// The class of the label set "Labels".
class MW_Labels : public fw::Label {
 public:
  const char* ClassName() const override { return "MW.Labels"; }
  void Constructor(std::int64_t index);
  void Constructor() override;
};

class MW : public fw::Window {
 public:
  MW();
  ~MW() override;
  const char* ClassName() const override { return "MW.MW"; }

  // Window state its handlers share.
  fw::PicturePtr selectPicture;
  std::int64_t timerCounter = 0;
  fw::String selectCanVas;
  std::vector<fw::Text> systemDTPictureArray;
  std::vector<fw::Text> newPictureArray;

  // Set-up hooks.
  void Layout() override;
  void CreateControls() override;
  void _CreateControls0();
  void AddMenuHandlers() override;

  // Controls.
  fw::Listbox& PictureListBox() const;
  fw::Listbox& SoundListBox() const;
  MW_Labels& Labels(std::int64_t index) const;
  fw::Canvas& SpeakerCanvas() const;
  fw::Timer& SpeakerTimer() const;
  Toolbar1& Toolbar11() const;
  fw::Canvas& SpeakerCanvas1() const;
  fw::Timer& ScreenTimer() const;
  fw::Canvas& PictureCanvas() const;
  fw::Timer& DelayTimer() const;
  fw::Rectangle& Rectangle1() const;
  fw::Canvas& IconCanvas() const;
  fw::PopupMenu& IcomnPopupMenu() const;
  fw::PopupMenu& IcomnPopupMenu1() const;
  fw::PopupMenu& IcomnPopupMenu2() const;

  // The picture list.
  void PictureListBox_Open(fw::Listbox& list);
  void PictureListBox_DoubleClick(fw::Listbox& list);
  bool PictureListBox_DragRow(fw::Listbox& list, fw::DragItem& drag, std::int64_t row);
  void PictureListBox_DropObject(fw::Listbox& list, fw::DragItem& drop, std::int64_t action);
  bool PictureListBox_CellBackgroundPaint(fw::Listbox& list, fw::Graphics& g, std::int64_t row, std::int64_t column);
  void DelayTimer_Action(fw::Timer& timer);
  void SetPictureListBox();

  // The sound list.
  void SoundListBox_Open(fw::Listbox& list);
  void SetSoundListBox();
  void SoundListBox_DoubleClick(fw::Listbox& list);
  bool SoundListBox_DragRow(fw::Listbox& list, fw::DragItem& drag, std::int64_t row);
  void SoundListBox_DropObject(fw::Listbox& list, fw::DragItem& drop, std::int64_t action);
  bool SoundListBox_CellBackgroundPaint(fw::Listbox& list, fw::Graphics& g, std::int64_t row, std::int64_t column);

  // The speaker animation.
  void SpeakerTimer_Action(fw::Timer& timer);

  // The preview and the clipboard.
  fw::PicturePtr SetPicture(const fw::PicturePtr& picture);
  bool _EditCopy_Action();
  void PictureCanvas_Paint(fw::Canvas& canvas, fw::Graphics& g);
  bool PictureCanvas_MouseDown(fw::Canvas& canvas, std::int64_t x, std::int64_t y);

  // Desktop picture and file manager operations.
  void SetDesktopImage(const fw::Text& path);
  fw::Text GetDesktopImageName();
  cocoa::CFStringRef PathExtension(const fw::String& fileName);
  void MoveFileToFolder(const cocoa::CFStringRef& filePath, const cocoa::CFStringRef& rootPath);
  // The file shown in a viewer rooted at the user's Desktop; nothing when either is missing.
  void RevealOnDesktop(const fw::FolderItemPtr& file);
  void OpenFolder(const cocoa::CFStringRef& folderPath);
  cocoa::id NSClassFromString(const cocoa::CFStringRef& className);
  void OpenAboutPanel();
  void NotificationSound();
  void setMovableWindow();

  // Window events.
  void Event_Open() override;
  void Event_EnableMenuItems() override;
  bool Event_MouseDown(std::int64_t x, std::int64_t y) override;
  void Event_Close() override;
  void SetFrameDisplayAnimate();

  // The icon gallery.
  void IcomnPopupMenu_Open(fw::PopupMenu& popup);
  void IcomnPopupMenu_Change(fw::PopupMenu& popup);
  void IconCanvas_Open(fw::Canvas& canvas);
  fw::PicturePtr GetNSImage(const fw::String& name, std::int64_t width, std::int64_t height);

  // The cursor gallery.
  void IcomnPopupMenu1_Open(fw::PopupMenu& popup);
  void IcomnPopupMenu2_Open(fw::PopupMenu& popup);
  void IcomnPopupMenu1_Change(fw::PopupMenu& popup);
  void IcomnPopupMenu2_Change(fw::PopupMenu& popup);
  void FillCursorPopup(fw::PopupMenu& popup);
  void SetPreviewCursor(fw::PopupMenu& popup);
  // The toolbar's commands.
  void Toolbar11_Open(Toolbar1& toolbar);
  void Toolbar11_Action(Toolbar1& toolbar, fw::ToolItem& item);

  // The slideshow.
  void ScreenTimer_Action(fw::Timer& timer);

 private:
  // Both lists paint their rows over the same picture.
  bool PaintRowBackground(fw::Listbox& list, fw::Graphics& g, std::int64_t row);
};

// The main window, created (and so opened) on first use.
// The accessor bears the name of the class it answers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
class MW& MW();
#pragma GCC diagnostic pop
