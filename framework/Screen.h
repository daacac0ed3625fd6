#pragma once
// The screens, in points; screen 0 is the primary screen.
#include <cstdint>

namespace fw {

struct ScreenInfo {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

std::int64_t ScreenCount();
ScreenInfo Screen(std::int64_t index);

}  // namespace fw
