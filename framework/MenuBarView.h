#pragma once
// The application's menu bar shown in a window, and the choice of a menu item: the window's handler
// for the item's Name first, then the application's.
#include "String.h"

class QMainWindow;

namespace fw {

class MenuBar;
class Window;

void ShowMenuBar(Window& window, QMainWindow& topLevel, const MenuBar& menuBar);

// What choosing the item of that Name does, by menu or by shortcut.
void ChooseMenuItem(Window* frontWindow, const String& itemName);

}  // namespace fw
