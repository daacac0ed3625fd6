#include "NSWindow.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QVariantAnimation>
#include <QWidget>
#include <QWindow>

#include <cmath>

#include "ClassTable.h"
#include "DebugChannel.h"
#include "QtObjectIds.h"

namespace cocoa {
namespace {

class WindowObject final : public Object {
 public:
  explicit WindowObject(QWidget* widget) : widget_(widget) {}
  const ClassObject& isa() const override { return *NSWindowClass(); }
  QWidget* Widget() const { return widget_.data(); }
  WindowAppearance appearance;

  void SetBackgroundColor(const id& color);
  void SetOpaque(bool opaque);
  void InvalidateShadow();
  void SetMovableByWindowBackground(bool movable) { appearance.movableByWindowBackground = movable; }
  void SetAlphaValue(double alpha);
  double AlphaValue() const;
  NSRect Frame() const;
  void SetFrame(const NSRect& frame, bool display, bool animate);

 private:
  QPointer<QWidget> widget_;
};

QtObjectIds<QWidget>& Windows() {
  static QtObjectIds<QWidget> windows;
  return windows;
}

int& AnimationDepth() {
  static int depth = 0;
  return depth;
}

QRect PrimaryScreenGeometry() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 0, 0);
}

void WindowObject::SetOpaque(bool opaque) {
  appearance.opaque = opaque;
  QWidget* widget = Widget();
  if (!widget) return;
  if (widget->testAttribute(Qt::WA_TranslucentBackground) == !opaque) return;
  widget->setAttribute(Qt::WA_TranslucentBackground, !opaque);
  if (!opaque) widget->setAttribute(Qt::WA_NoSystemBackground, true);
  // A translucent window needs a surface with alpha, which X11 chooses when the native window is
  // made: a window that already has one is made anew with the new format.
  QWindow* native = widget->windowHandle();
  if (native && native->handle()) {
    const bool wasVisible = widget->isVisible();
    const QRect geometry = widget->geometry();
    widget->hide();
    native->destroy();
    widget->setGeometry(geometry);
    if (wasVisible) widget->show();
  }
  widget->update();
}

// Moves and resizes the top-level so that its frame geometry becomes `target`.
void PlaceFrame(QWidget* widget, const QRect& target) {
  const QRect frame = widget->frameGeometry();
  const QRect inner = widget->geometry();
  const int extraWidth = frame.width() - inner.width();
  const int extraHeight = frame.height() - inner.height();
  const QSize size(std::max(1, target.width() - extraWidth), std::max(1, target.height() - extraHeight));
  // The frame may become smaller than the window's content: the layout must not hold it.
  if (QLayout* layout = widget->layout()) layout->setSizeConstraint(QLayout::SetNoConstraint);
  widget->setMinimumSize(1, 1);
  widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  widget->resize(size);
  widget->move(target.topLeft());
}

void WindowObject::SetFrame(const NSRect& target, bool display, bool animate) {
  QWidget* widget = Widget();
  if (!widget) return;
  const QRect screen = PrimaryScreenGeometry();
  const QRect end = QtFrameFromCocoa(target, screen);
  const QRect start = widget->frameGeometry();
  if (!animate || !widget->isVisible()) {
    PlaceFrame(widget, end);
    return;
  }
  ++AnimationDepth();
  QEventLoop loop;
  QVariantAnimation animation;
  animation.setStartValue(start);
  animation.setEndValue(end);
  animation.setDuration(kFrameAnimationMilliseconds);
  animation.setEasingCurve(QEasingCurve::InOutQuad);
  QPointer<QWidget> guarded(widget);
  QObject::connect(&animation, &QVariantAnimation::valueChanged, [&](const QVariant& value) {
    if (guarded) PlaceFrame(guarded, value.toRect());
  });
  QObject::connect(&animation, &QVariantAnimation::finished, &loop, &QEventLoop::quit);
  QObject::connect(widget, &QObject::destroyed, &loop, &QEventLoop::quit);
  animation.start();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (guarded) PlaceFrame(guarded, end);
  --AnimationDepth();
}

void WindowObject::SetBackgroundColor(const id& color) {
  appearance.background = ColorValue(color);
  if (QWidget* widget = Widget()) widget->update();
}

// The compositor draws the shadow from the window's new shape on the next paint.
void WindowObject::InvalidateShadow() {
  if (QWidget* widget = Widget()) widget->update();
}

void WindowObject::SetAlphaValue(double alpha) {
  if (QWidget* widget = Widget()) widget->setWindowOpacity(alpha);
}

double WindowObject::AlphaValue() const {
  const QWidget* widget = Widget();
  return widget ? widget->windowOpacity() : 0.0;
}

NSRect WindowObject::Frame() const {
  const QWidget* widget = Widget();
  return widget ? CocoaFrameFromQt(widget->frameGeometry(), PrimaryScreenGeometry()) : NSRect{};
}

}  // namespace

id NSWindowFor(QWidget* topLevel) {
  return Windows().For(topLevel, [](QWidget* made) { return std::make_shared<WindowObject>(made); });
}

WindowAppearance AppearanceOf(const QWidget* topLevel) {
  const id window = Windows().Find(topLevel);
  if (!window) return {};
  return static_cast<const WindowObject&>(*window).appearance;
}

bool FrameAnimationRunning() { return AnimationDepth() > 0; }

NSRect CocoaFrameFromQt(const QRect& frame, const QRect& primary) {
  const double bottom = double(primary.y() + primary.height()) - double(frame.y() + frame.height());
  return {double(frame.x() - primary.x()), bottom, double(frame.width()), double(frame.height())};
}

QRect QtFrameFromCocoa(const NSRect& frame, const QRect& primary) {
  const double top = double(primary.y() + primary.height()) - (frame.y + frame.height);
  return QRect(int(std::lround(frame.x + primary.x())), int(std::lround(top)), int(std::lround(frame.width)),
               int(std::lround(frame.height)));
}

const Class& NSWindowClass() {
  static const Class theClass = std::make_shared<ClassObject>(
      "NSWindow", std::vector<Method>{},
      std::vector<Method>{
          {"setBackgroundColor:", &WindowObject::SetBackgroundColor},
          {"setOpaque:", &WindowObject::SetOpaque},
          {"invalidateShadow", &WindowObject::InvalidateShadow},
          {"setMovableByWindowBackground:", &WindowObject::SetMovableByWindowBackground},
          {"setAlphaValue:", &WindowObject::SetAlphaValue},
          {"alphaValue", &WindowObject::AlphaValue},
          {"frame", &WindowObject::Frame},
          {"setFrame:display:animate:", &WindowObject::SetFrame},
      });
  return theClass;
}

}  // namespace cocoa
