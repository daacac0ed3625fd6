#pragma once
// The application's one menu bar: File, Edit and Help, built once by its accessor.
#include <memory>

#include "framework/MenuItem.h"

class MainMenuBar : public fw::MenuBar {
 public:
  void Constructor();
  void Untitled0();  // the File menu
  void Untitled1();  // the Edit menu
  void Untitled2();  // the Help menu

  static std::shared_ptr<MainMenuBar> _implicitInstance;
};

// The single menu bar, built on the first call.
// The accessor bears the name of the class it answers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
std::shared_ptr<class MainMenuBar> MainMenuBar();
#pragma GCC diagnostic pop
