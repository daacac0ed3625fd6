#include "Keyboard.h"

#include <QGuiApplication>

namespace fw::Keyboard {

bool AltKey() { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier); }

}  // namespace fw::Keyboard
