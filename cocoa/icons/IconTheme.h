#pragma once
// Icons of the freedesktop icon themes: the folders a theme is spread over, its index (which
// sub-folders hold which sizes, which themes it inherits), and where an icon of a name is found.
// A theme whose index is missing or broken counts as not installed.
#include <string>
#include <vector>

namespace cocoa::icons {

// One file of an icon, with what its folder of the theme is made for.
struct IconFile {
  std::string path;
  int pixelSize = 0;  // the folder's size times its scale
  int minPixelSize = 0, maxPixelSize = 0;
  bool scalable = false;  // an SVG folder: drawn at any size from min to max
};

// The folders icon themes live in, in the order they are searched: $XDG_DATA_HOME/icons,
// ~/.icons, then icons in each of $XDG_DATA_DIRS.
std::vector<std::string> IconThemeFolders();

// The chain of themes searched for `theme`: itself and what it inherits (depth first), then the
// fallback and what it inherits, then hicolor. Themes that are not installed are left out.
std::vector<std::string> ThemeChain(const std::string& theme, const std::string& fallback);

// The files of the first theme in `chain` that has one of `names` (tried in order within each
// theme, as the icon theme rules say); empty when none has any.
std::vector<IconFile> FindIconFiles(const std::vector<std::string>& names, const std::vector<std::string>& chain);

// The files in the order they suit a drawing `pixelSize` pixels wide: a folder made for exactly
// that size, then a scalable one that covers it, then the smallest larger size (scaled down),
// then the largest smaller one.
std::vector<IconFile> OrderedForSize(std::vector<IconFile> files, int pixelSize);

}  // namespace cocoa::icons
