// The window's own events: its menu handler, its preparation when it opens, and closing it, which
// plays its exit animation and ends the program.
#include "MW.h"

#include "app/GrovalModule.h"
#include "framework/Runtime.h"
#include "framework/Screen.h"

using namespace cocoa;

void MW::AddMenuHandlers() {
  _AddMenuHandler("EditCopy", [this] { return _EditCopy_Action(); });
}

void MW::Event_Open() {
  GrovalModule::MakeWindowTransparent(Handle());
  GrovalModule::SetMovableWindow(Handle());
  GrovalModule::SetAlphaValue(Handle(), 1.0);
}

void MW::Event_EnableMenuItems() {}

bool MW::Event_MouseDown(std::int64_t, std::int64_t) { return true; }

void MW::Event_Close() { SetFrameDisplayAnimate(); }

void MW::SetFrameDisplayAnimate() {
  // The window keeps its width and slides up until only its lowest 30 points remain on the
  // primary screen, 10 points from its left edge.
  const NSRect frame{10.0, double(fw::Screen(0).Height - 30), double(Width()), double(Height() + 22)};
  objc_msgSend(Handle(), sel_registerName("setFrame:display:animate:"), {frame, true, true});
  fw::Quit(0);
}
