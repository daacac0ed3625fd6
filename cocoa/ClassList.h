#pragma once
// Every class of the platform stand-in that is looked up by name, one row each. A class is its own
// file, defining `const Class& <Name>Class()`, and its row here (and its file in CMakeLists.txt).
#define WENDLEBROOK_COCOA_CLASSES(CLASS) \
  CLASS(NSApplication)                   \
  CLASS(NSColor)                         \
  CLASS(NSError)                         \
  CLASS(NSImage)                         \
  CLASS(NSScreen)                        \
  CLASS(NSSound)                         \
  CLASS(NSString)                        \
  CLASS(NSURL)                           \
  CLASS(NSWindow)                        \
  CLASS(NSWorkspace)
