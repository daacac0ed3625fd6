#pragma once
#include <optional>

#include "Runtime.h"

namespace cocoa {

struct RGBA {
  double red = 0, green = 0, blue = 0, alpha = 1;
};

std::optional<RGBA> ColorValue(const id& object);

}  // namespace cocoa
