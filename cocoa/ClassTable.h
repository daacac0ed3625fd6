#pragma once
// Every class of the platform stand-in, by name, from the one list in ClassList.h.
#include <span>
#include <string_view>

#include "ClassList.h"
#include "Runtime.h"

namespace cocoa {

#define WENDLEBROOK_CLASS_ACCESSOR(name) const Class& name##Class();
WENDLEBROOK_COCOA_CLASSES(WENDLEBROOK_CLASS_ACCESSOR)
#undef WENDLEBROOK_CLASS_ACCESSOR

struct ClassRow {
  std::string_view name;
  const Class& (*get)();
};
// The rows of ClassList.h, in its order.
std::span<const ClassRow> AllClasses();

}  // namespace cocoa
