#pragma once
#include <string_view>

namespace fw::Keyboard {

// The Option key of the original platform. It is the Alt key here; but the window managers of XFCE,
// MATE and KDE Plasma take Alt with a mouse drag to move windows, so a program there never sees that
// gesture, and on those desktops the Super (logo) key stands for Option as well.
bool AltKey();

// Whether the keys held count as Option on the desktop that XDG_CURRENT_DESKTOP names (a
// colon-separated list, any letter case).
bool IsOptionHeld(std::string_view currentDesktop, bool altHeld, bool superHeld);

}  // namespace fw::Keyboard
