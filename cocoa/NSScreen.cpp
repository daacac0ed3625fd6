#include "NSScreen.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include "ClassTable.h"
#include "NSWindow.h"
#include "QtObjectIds.h"

namespace cocoa {
namespace {

class ScreenObject final : public Object {
 public:
  explicit ScreenObject(QScreen* screen) : screen_(screen) {}
  const ClassObject& isa() const override { return *NSScreenClass(); }
  std::string Describe() const override {
    return "<NSScreen " + (screen_ ? screen_->name().toStdString() : std::string("(gone)")) + ">";
  }
  QScreen* Screen() const { return screen_.data(); }
  NSRect Frame() const;

 private:
  QPointer<QScreen> screen_;
};

QtObjectIds<QScreen>& Screens() {
  static QtObjectIds<QScreen> screens;
  return screens;
}

QRect PrimaryGeometry() {
  const QScreen* primary = QGuiApplication::primaryScreen();
  return primary ? primary->geometry() : QRect();
}

}  // namespace

id NSScreenFor(QScreen* screen) {
  return Screens().For(screen, [](QScreen* made) { return std::make_shared<ScreenObject>(made); });
}

QScreen* QScreenOf(const id& object) {
  if (const auto* screen = dynamic_cast<const ScreenObject*>(object.get())) return screen->Screen();
  return nullptr;
}

namespace {

id MainScreen() { return NSScreenFor(QGuiApplication::primaryScreen()); }

NSRect ScreenObject::Frame() const {
  return screen_ ? CocoaFrameFromQt(screen_->geometry(), PrimaryGeometry()) : NSRect{};
}

}  // namespace

const Class& NSScreenClass() {
  static const Class theClass = std::make_shared<ClassObject>(
      "NSScreen",
      std::vector<Method>{
          {"mainScreen", &MainScreen},
      },
      std::vector<Method>{
          {"frame", &ScreenObject::Frame},
      });
  return theClass;
}

}  // namespace cocoa
