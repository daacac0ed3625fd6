#pragma once
// Desktop settings kept as text (GVariant and D-Bus strings) must be valid UTF-8; a file name's
// bytes need not be.
#include <string_view>

namespace cocoa::desktop {

bool IsValidUtf8(std::string_view bytes);

}  // namespace cocoa::desktop
