#pragma once
// Window operations on a native window handle, the File > Quit exit animation of the main window,
// a short wait and the look-up of a platform class by name. The module keeps no state.
#include "cocoa/NSString.h"

namespace GrovalModule {

void MakeWindowTransparent(const cocoa::id& handle);
void SetMovableWindow(const cocoa::id& handle);
void SetAlphaValue(const cocoa::id& handle, double alpha);
void SetFrameDisplayAnimate();
void StopTimes(double length);
cocoa::id NSClassFromString(const cocoa::CFStringRef& className);

}  // namespace GrovalModule
