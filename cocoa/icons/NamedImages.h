#pragma once
// The named system images, as icons of the freedesktop icon themes: one table from each image
// name to the icon names that show it, best first.
#include <array>
#include <string_view>

namespace cocoa::icons {

struct NamedImage {
  std::string_view name;
  std::array<std::string_view, 4> icons;  // unused places are empty
};

// The row of `name` (exact bytes, as the platform's image names are); nullptr for a name the
// table does not have.
const NamedImage* FindNamedImage(std::string_view name);

}  // namespace cocoa::icons
