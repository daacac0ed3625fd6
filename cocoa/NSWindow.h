#pragma once
// The native window object behind a framework window: a top-level widget. Frames are in the
// platform's screen coordinates: origin at the lower-left corner of the primary screen, y upwards,
// the frame including the window's title bar.
#include <optional>

#include "NSColor.h"
#include "Runtime.h"

class QWidget;
class QRect;

namespace cocoa {

// One object per top-level widget, made on first use and dropped with the widget.
id NSWindowFor(QWidget* topLevel);

struct WindowAppearance {
  std::optional<RGBA> background;  // set by setBackgroundColor:, else the window's own colour
  bool opaque = true;
  bool movableByWindowBackground = false;
};
WindowAppearance AppearanceOf(const QWidget* topLevel);

// True while a frame animation runs; the framework then delivers no events to the program.
bool FrameAnimationRunning();

// Conversions between a Qt frame geometry (top-left origin, y down) and a platform frame.
NSRect CocoaFrameFromQt(const QRect& frameGeometry, const QRect& primaryScreen);
QRect QtFrameFromCocoa(const NSRect& frame, const QRect& primaryScreen);

// How long setFrame:display:animate: takes, in milliseconds.
inline constexpr int kFrameAnimationMilliseconds = 250;

}  // namespace cocoa
