#include "ThemeCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstdlib>
#include <string>

#include "cocoa/DebugChannel.h"

// Xlib's macros (None, Bool, Status, ...) are kept to the end of this file.
#include <X11/Xcursor/Xcursor.h>

namespace fw {
namespace {

Display* X11Display() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

// The theme and size the toolkit's own cursors come from: the X server's resources, or the
// XCURSOR_THEME and XCURSOR_SIZE variables where there is no X server.
std::string ThemeName(Display* display) {
  if (display)
    if (const char* theme = XcursorGetTheme(display)) return theme;
  const char* theme = std::getenv("XCURSOR_THEME");
  return theme && *theme ? theme : "default";
}

int CursorSize(Display* display) {
  if (display)
    if (const int size = XcursorGetDefaultSize(display); size > 0) return size;
  const char* size = std::getenv("XCURSOR_SIZE");
  const int parsed = size ? std::atoi(size) : 0;
  return parsed > 0 && parsed <= 256 ? parsed : 24;
}

}  // namespace

std::optional<QCursor> ThemeNamedCursor(const char* name) {
  Display* display = X11Display();
  const std::string theme = ThemeName(display);
  XcursorImage* image = XcursorLibraryLoadImage(name, theme.c_str(), CursorSize(display));
  if (!image) {
    cocoa::debug::Print(cocoa::debug::Channel::Cursor, std::string("the cursor theme ") + theme + " has no cursor " + name);
    return std::nullopt;
  }
  // Xcursor's pixels are premultiplied ARGB, as the toolkit's premultiplied format is.
  QImage pixels(reinterpret_cast<const uchar*>(image->pixels), int(image->width), int(image->height),
                int(image->width) * 4, QImage::Format_ARGB32_Premultiplied);
  const QPixmap pixmap = QPixmap::fromImage(pixels.copy());
  const QCursor cursor(pixmap, int(image->xhot), int(image->yhot));
  XcursorImageDestroy(image);
  cocoa::debug::Print(cocoa::debug::Channel::Cursor, std::string(name) + " from the cursor theme " + theme);
  return cursor;
}

}  // namespace fw
