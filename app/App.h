#pragma once
// The application object: version 2.0.0, the menu bar, and the About, help and quit commands.
#include "framework/Application.h"

class App : public fw::Application {
 public:
  App();
  void Constructor() {}

  void Event_Open() override {}
  void Event_Close() override {}

  bool _About_Action();
  bool _WendlebrookHelp_Action();
  bool _FileQuit_Action();
};

// The registered application object.
// The accessor bears the name of the class it answers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
class App& App();
#pragma GCC diagnostic pop
