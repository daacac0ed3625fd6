#pragma once
// Which desktop's setting holds the picture: the desktops XDG_CURRENT_DESKTOP names, in its
// order, then what is on the session bus, then our own record.
#include <memory>
#include <string_view>
#include <vector>

#include "DesktopPicture.h"

namespace cocoa::desktop {

enum class DesktopKind { Gnome, Cinnamon, Mate, Xfce, Plasma };

// The desktops an XDG_CURRENT_DESKTOP value names, in its order ("ubuntu:GNOME", any case);
// names we have no backend for are left out.
std::vector<DesktopKind> DesktopKindsNamed(std::string_view currentDesktop);

std::unique_ptr<DesktopPictureBackend> ChooseDesktopPictureBackend();

}  // namespace cocoa::desktop
