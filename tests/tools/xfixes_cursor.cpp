// Prints what the X server shows as the pointer now, read through XFixes: its size, hot spot and
// a checksum of its pixels and how many of them show, on one line, so that a script can tell two
// cursors apart and see a hidden one.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdint>
#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  int eventBase = 0, errorBase = 0;
  if (!XFixesQueryExtension(display, &eventBase, &errorBase)) {
    std::fprintf(stderr, "the X server has no XFixes\n");
    return 2;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) {
    std::fprintf(stderr, "no cursor image\n");
    return 2;
  }
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a over the ARGB pixels
  int shown = 0;
  for (int i = 0; i < image->width * image->height; ++i) {
    hash ^= std::uint32_t(image->pixels[i]);
    hash *= 1099511628211ull;
    shown += (image->pixels[i] >> 24) != 0;
  }
  std::printf("%dx%d+%d+%d %016llx shown=%d\n", image->width, image->height, image->xhot, image->yhot,
              static_cast<unsigned long long>(hash), shown);
  XFree(image);
  XCloseDisplay(display);
  return 0;
}
