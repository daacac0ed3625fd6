#pragma once
// Which windowing platform the toolkit is asked for. A Wayland compositor does not let a window
// place itself, so the exit animations, which slide the window away, would do nothing there: where
// the session also offers X11 (XWayland sets DISPLAY), the program runs on X11. A platform the user
// has chosen is never overridden.
#include <string>

namespace fw {

struct DisplayEnvironment {
  std::string qpaPlatform;     // QT_QPA_PLATFORM
  std::string waylandDisplay;  // WAYLAND_DISPLAY
  std::string x11Display;      // DISPLAY
  bool platformArgument = false;  // -platform given on the command line
};

// The platform to ask for: "xcb" or "wayland", or empty to leave the choice as it stands (the
// user's own, or no display at all, which the toolkit then reports).
std::string ChoosePlatform(const DisplayEnvironment& environment);

// The process's own environment and command line.
DisplayEnvironment CurrentDisplayEnvironment(int argc, char** argv);

}  // namespace fw
