#pragma once
// A framework window: a titled top-level with the application's menu bar, an optional toolbar and a
// content area in which the controls live. Building it runs its hooks in this order: Layout (set-up
// and property record), CreateControls, AddMenuHandlers; then, with all controls in place, the
// window's Open event and the controls' Open events; then it is shown.
#include <functional>
#include <memory>
#include <vector>

#include "Control.h"
#include "MenuHandlers.h"
#include "Picture.h"
#include "PropertyRecord.h"
#include "String.h"
#include "cocoa/Runtime.h"

class QWidget;
class QMainWindow;

namespace fw {

class Toolbar;
class WindowWidget;

class Window : public std::enable_shared_from_this<Window> {
 public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The registered class name under which the framework keeps the class's implicit instance.
  virtual const char* ClassName() const { return "Window"; }

  // Builds and opens the window (the hooks, the Open events, showing it) and keeps it open.
  void Constructor();

  // Hooks and events the framework raises; a subclass answers those it needs.
  virtual void Layout() {}
  virtual void CreateControls() {}
  virtual void AddMenuHandlers() {}
  virtual void Event_Open() {}
  virtual void Event_EnableMenuItems() {}
  virtual bool Event_MouseDown(std::int64_t x, std::int64_t y) { return false; }
  virtual void Event_Close() {}

  void _SetProperties(const PropertyRecord& record);
  const PropertyValue* PropertyValueOf(const std::string& name) const;

  // Position of the content area on the screen and its size, in points.
  int Left() const;
  int Top() const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  const String& Title() const { return title_; }
  bool Resizeable() const { return resizeable_; }
  bool HasBackColor() const { return hasBackColor_; }
  Color BackColor() const { return backColor_; }
  const PicturePtr& Backdrop() const { return backdrop_; }
  void SetBackdrop(PicturePtr picture);
  // A 32-bit picture of the given size in points to draw content for this window into: it has as
  // many pixels per point as the window's screen shows, so that it stays sharp on a HiDPI screen.
  PicturePtr BitmapForCaching(int width, int height) const;

  // The platform window object behind this window.
  cocoa::id Handle() const;

  // Controls: made as controls of this window, registered by name, found by name (and index).
  template <typename T, typename... Arguments>
  T& __New(Arguments&&... arguments) {
    auto control = std::make_unique<T>(std::forward<Arguments>(arguments)...);
    T& made = *control;
    Adopt(std::move(control));
    return made;
  }
  void _AddControl(Control& control, const String& name);
  Control* _ControlByName(const String& name) const;
  Control* _ControlByNameIndex(const String& name, std::int64_t index) const;
  std::vector<Control*> Controls() const;
  bool ControlEventsEnabled() const { return controlEventsEnabled_; }

  using MenuHandler = MenuHandlers::Handler;
  void _AddMenuHandler(const String& itemName, MenuHandler handler);
  bool HandleMenuCommand(const String& itemName);
  bool HasMenuHandler(const String& itemName) const;

  // Asks the window to close, as its close button does.
  void Close();
  // Drops the window without raising its Close event (at the end of the process).
  void Discard();

  // The toolkit's side, for the framework.
  QMainWindow* TopLevelWidget() const;
  QWidget* ContentWidget() const;
  void InstallToolbar(Toolbar& toolbar);
  // From the toolkit.
  void HandleCloseRequest(bool& accept);
  void HandleMouseDown(int x, int y, bool& claimed);
  void HandleMenuAboutToShow();

 private:
  void Adopt(std::unique_ptr<Control> control);
  void ApplyWindowProperty(const Property& property);
  void RaiseOpenEvents();

  std::unique_ptr<WindowWidget> widget_;
  std::vector<std::unique_ptr<Control>> controls_;
  MenuHandlers menuHandlers_;
  std::map<std::string, PropertyValue> properties_;
  PicturePtr backdrop_;
  String title_;
  int width_ = 0, height_ = 0;
  bool resizeable_ = true;
  bool visible_ = true;
  bool hasBackColor_ = false;
  Color backColor_ = Color::FromRGB(0xFFFFFF);
  bool menuBarVisible_ = true;
  bool controlEventsEnabled_ = false;
  bool closing_ = false;
  bool discarded_ = false;
};

using WindowPtr = std::shared_ptr<Window>;

}  // namespace fw
