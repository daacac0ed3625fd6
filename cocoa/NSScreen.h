#pragma once
// Screens as the platform names them. The main screen is the primary screen; frames are in the
// platform's coordinates: origin at the lower-left corner of the primary screen, y upwards.
#include "Runtime.h"

class QScreen;

namespace cocoa {

// The screen object of a Qt screen (the same object while the screen lives); nil for no screen.
id NSScreenFor(QScreen* screen);
// The Qt screen behind a screen object; null for nil, another kind of object or a screen that is gone.
QScreen* QScreenOf(const id& object);

}  // namespace cocoa
