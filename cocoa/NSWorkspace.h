#pragma once
// The workspace: the desktop picture of the main screen, and showing files and folders in the
// desktop's file manager.
#include <string>

namespace cocoa {

// Which backend holds the desktop picture: "GNOME", "Cinnamon", "MATE", "XFCE", "KDE", or
// "record" for our own. Chosen once, on first use.
std::string DesktopPictureBackendName();

}  // namespace cocoa
