#pragma once
// The icon theme the running desktop shows, asked afresh each time so that a change of theme is
// followed; and the theme the program falls back on, which Debian installs with its desktops.
#include <string>

namespace cocoa::icons {

inline constexpr char kFallbackIconTheme[] = "Adwaita";

// The desktop's icon theme name; empty when the desktop does not say.
std::string DesktopIconThemeName();

}  // namespace cocoa::icons
