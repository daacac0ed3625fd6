#include "Window.h"
#include "QtText.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include "Application.h"
#include "MenuBarView.h"
#include "Runtime.h"
#include "Toolbar.h"
#include "Trace.h"
#include "WindowRegistry.h"
#include "WindowWidget.h"
#include "cocoa/NSWindow.h"

namespace fw {

Window::Window() = default;

Window::~Window() = default;

void Window::Constructor() {
  trace::Note(std::string("Window.Construct ") + ClassName());
  widget_ = std::make_unique<WindowWidget>(*this);
  RegisterWindow(shared_from_this());
  try {
    Layout();
    CreateControls();
    AddMenuHandlers();
    if (menuBarVisible_)
      if (auto app = _GetAppObject(); app && app->MenuBar()) ShowMenuBar(*this, *widget_, *app->MenuBar());
    controlEventsEnabled_ = true;
    RaiseOpenEvents();
    if (!resizeable_) widget_->setFixedSize(widget_->sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame(QPoint(0, 0), widget_->sizeHint());
      frame.moveCenter(screen->availableGeometry().center());
      widget_->move(frame.topLeft());
    }
    if (visible_ && !Quitting()) widget_->show();
    trace::Note(std::string("Window.Opened ") + ClassName());
  } catch (...) {
    UnregisterWindow(this);
    throw;
  }
}

void Window::RaiseOpenEvents() {
  CallHandler([this] { Event_Open(); });
  for (const auto& control : controls_) control->OpenEvent.Raise(DeliveringEvents(), *control);
}

void Window::_SetProperties(const PropertyRecord& record) {
  for (const auto& property : record) {
    properties_[property.name] = property.value;
    ApplyWindowProperty(property);
  }
}

const PropertyValue* Window::PropertyValueOf(const std::string& name) const {
  const auto found = properties_.find(name);
  return found == properties_.end() ? nullptr : &found->second;
}

void Window::ApplyWindowProperty(const Property& p) {
  const std::string& name = p.name;
  QMainWindow& top = *widget_;
  if (name == "Width" || name == "Height") {
    (name == "Width" ? width_ : height_) = int(AsInteger(p));
    widget_->Content()->setFixedSize(width_, height_);
  } else if (name == "Title") {
    title_ = AsString(p);
    top.setWindowTitle(ToQString(title_));
  } else if (name == "Resizeable") {
    resizeable_ = AsBool(p);
  } else if (name == "Visible") {
    visible_ = AsBool(p);
  } else if (name == "HasBackColor") {
    hasBackColor_ = AsBool(p);
  } else if (name == "BackColor") {
    backColor_ = AsColor(p);
  } else if (name == "MenuBarVisible") {
    menuBarVisible_ = AsBool(p);
  } else if (name == "CloseButton" || name == "MinimizeButton" || name == "MaximizeButton") {
    const Qt::WindowType hint = name == "CloseButton"      ? Qt::WindowCloseButtonHint
                                : name == "MinimizeButton" ? Qt::WindowMinimizeButtonHint
                                                           : Qt::WindowMaximizeButtonHint;
    top.setWindowFlag(Qt::CustomizeWindowHint, true);
    top.setWindowFlag(Qt::WindowTitleHint, true);
    top.setWindowFlag(hint, AsBool(p));
  } else if (name == "FullScreenButton" || name == "FullScreen") {
    if (name == "FullScreen" && AsBool(p)) top.setWindowState(Qt::WindowFullScreen);
  }
  // MinWidth, MaxWidth, Frame, Composite, MacProcID, LiveResize and Placement are kept for
  // reading back; a window that cannot be resized has one size, and it opens centred.
}

int Window::Left() const { return widget_ ? widget_->Content()->mapToGlobal(QPoint(0, 0)).x() : 0; }

int Window::Top() const { return widget_ ? widget_->Content()->mapToGlobal(QPoint(0, 0)).y() : 0; }

void Window::SetBackdrop(PicturePtr picture) {
  backdrop_ = std::move(picture);
  if (widget_) widget_->Content()->update();
}

cocoa::id Window::Handle() const { return cocoa::NSWindowFor(widget_.get()); }

void Window::Adopt(std::unique_ptr<Control> control) {
  control->window_ = this;
  controls_.push_back(std::move(control));
}

void Window::_AddControl(Control& control, const String& name) {
  control.name_ = name;
  trace::Note("Window.AddControl " + name.Bytes());
}

Control* Window::_ControlByName(const String& name) const {
  for (const auto& control : controls_)
    if (control->Name() == name) return control.get();
  return nullptr;
}

Control* Window::_ControlByNameIndex(const String& name, std::int64_t index) const {
  for (const auto& control : controls_)
    if (control->Name() == name && control->Index() == index) return control.get();
  return nullptr;
}

std::vector<Control*> Window::Controls() const {
  std::vector<Control*> all;
  for (const auto& control : controls_) all.push_back(control.get());
  return all;
}

void Window::_AddMenuHandler(const String& itemName, MenuHandler handler) {
  menuHandlers_.Add(itemName, std::move(handler));
}

bool Window::HasMenuHandler(const String& itemName) const { return menuHandlers_.Has(itemName); }

bool Window::HandleMenuCommand(const String& itemName) { return menuHandlers_.Handle(itemName); }

void Window::Close() {
  if (widget_) widget_->close();
}

void Window::Discard() {
  discarded_ = true;
  controlEventsEnabled_ = false;
  if (widget_) widget_->hide();
  widget_.reset();  // the widgets go first: they call back into their controls
  controls_.clear();
}

QMainWindow* Window::TopLevelWidget() const { return widget_.get(); }

PicturePtr Window::BitmapForCaching(int width, int height) const {
  if (!Application::SupportsHiDPI()) return std::make_shared<Picture>(width, height, 32);
  const double ratio = widget_ ? widget_->devicePixelRatioF() : qGuiApp->devicePixelRatio();
  return std::make_shared<Picture>(width, height, 32, ratio);
}

QWidget* Window::ContentWidget() const { return widget_ ? widget_->Content() : nullptr; }

void Window::InstallToolbar(Toolbar& toolbar) {
  if (widget_ && toolbar.ToolBarWidget()) widget_->addToolBar(Qt::TopToolBarArea, toolbar.ToolBarWidget());
}

void Window::HandleCloseRequest(bool& accept) {
  accept = true;
  if (discarded_ || Quitting()) return;
  if (closing_) {  // a second request while the first one's handling runs
    accept = false;
    return;
  }
  closing_ = true;
  trace::Note(std::string("Window.Close ") + ClassName());
  CallHandler([this] { Event_Close(); });
  closing_ = false;
}

void Window::HandleMouseDown(int x, int y, bool& claimed) {
  if (!controlEventsEnabled_ || !DeliveringEvents()) return;
  CallHandler([&] { claimed = Event_MouseDown(x, y); });
}

void Window::HandleMenuAboutToShow() {
  if (!controlEventsEnabled_ || !DeliveringEvents()) return;
  CallHandler([this] { Event_EnableMenuItems(); });
}

}  // namespace fw
