#include "Keyboard.h"

#include <QGuiApplication>

#include <cstdlib>

#include "String.h"

namespace fw::Keyboard {
namespace {

bool WindowManagerTakesAltDrag(std::string_view currentDesktop) {
  for (const String& name : Split(String(currentDesktop), ":"))
    if (name == "XFCE" || name == "MATE" || name == "KDE") return true;
  return false;
}

}  // namespace

bool IsOptionHeld(std::string_view currentDesktop, bool altHeld, bool superHeld) {
  return altHeld || (superHeld && WindowManagerTakesAltDrag(currentDesktop));
}

bool AltKey() {
  const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  return IsOptionHeld(desktop ? desktop : "", held.testFlag(Qt::AltModifier), held.testFlag(Qt::MetaModifier));
}

}  // namespace fw::Keyboard
