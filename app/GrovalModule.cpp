#include "GrovalModule.h"

#include "main_window/MW.h"

using namespace cocoa;

namespace GrovalModule {

id NSClassFromString(const CFStringRef& className) {
  const CFStringRef name = className;  // held for the length of the call
  return cocoa::NSClassFromString(name);
}

void MakeWindowTransparent(const id& handle) {
  const id colorClass = GrovalModule::NSClassFromString(CFStringCreate("NSColor"));
  const id clear = AsObject(objc_msgSend(colorClass, sel_registerName("colorWithCalibratedWhite:alpha:"), {1.0, 0.0}));
  objc_msgSend(handle, sel_registerName("setBackgroundColor:"), {clear});
  objc_msgSend(handle, sel_registerName("setOpaque:"), {false});
  objc_msgSend(handle, sel_registerName("invalidateShadow"));
}

void SetMovableWindow(const id& handle) {
  objc_msgSend(handle, sel_registerName("setMovableByWindowBackground:"), {true});
}

void SetAlphaValue(const id& handle, double alpha) {
  objc_msgSend(handle, sel_registerName("setAlphaValue:"), {alpha});
}

void SetFrameDisplayAnimate() {
  // The window, title bar included, shrinks to half its content size around its horizontal centre
  // and slides until its top edge meets the bottom edge of the primary screen.
  const double x = MW().Left() + MW().Width() / 4.0;
  const double y = double(-MW().Height()) / 2.0;
  const double width = MW().Width() / 2.0;
  const double height = MW().Height() / 2.0;
  const SEL selector = sel_registerName("setFrame:display:animate:");
  objc_msgSend(MW().Handle(), selector, {NSRect{x, y, width, height}, true, true});
}

void StopTimes(double) {
  // Its one caller, the picture-list rebuild, needs only that the wait returns before the selection
  // pass. Any wait would hold the whole window (17 to 33 ms of a frozen window per rebuild when it
  // counted whole ticks) and serve no one, so it ends as soon as it starts.
}

}  // namespace GrovalModule
