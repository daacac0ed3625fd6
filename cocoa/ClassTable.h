#pragma once
// Every class of the platform stand-in, by name. Each class's file defines its accessor.
#include "Runtime.h"

namespace cocoa {

const Class& NSApplicationClass();
const Class& NSColorClass();
const Class& NSWindowClass();
const Class& NSStringClass();
const Class& NSErrorClass();
const Class& NSScreenClass();
const Class& NSSoundClass();
const Class& NSURLClass();
const Class& NSWorkspaceClass();
const Class& NSImageClass();

}  // namespace cocoa
