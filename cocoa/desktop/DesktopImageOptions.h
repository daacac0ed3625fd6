#pragma once
// The options object desktopImageOptionsForScreen: answers: opaque to the program, which only
// hands it back to setDesktopImageURL:forScreen:options:error:.
#include <optional>

#include "../Runtime.h"
#include "DesktopPicture.h"

namespace cocoa::desktop {

id MakeDesktopImageOptions(PictureOptions options);
// The options an object holds; nothing for nil or another kind of object.
std::optional<PictureOptions> DesktopImageOptionsValue(const id& object);

}  // namespace cocoa::desktop
