#pragma once
// A cursor of the desktop's cursor theme, by its name in the theme ("zoom-in", "copy").
#include <optional>

class QCursor;

namespace fw {

// Nothing when the theme (or the themes it inherits) has no cursor of that name.
std::optional<QCursor> ThemeNamedCursor(const char* name);

}  // namespace fw
