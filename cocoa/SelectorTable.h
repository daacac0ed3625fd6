#pragma once
// The registered selectors: one per distinct name, whatever buffer the name's bytes come from.
// Every message registers its selector afresh, so finding a known name takes no lock and no
// allocation; only a new name is copied in, under a lock, and it is never removed.
#include <string_view>

#include "Runtime.h"

namespace cocoa {

// The one selector whose name is exactly these bytes (any bytes: UTF-8 or not, NULs included).
SEL InternSelector(std::string_view name);

}  // namespace cocoa
