#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace fw {

std::int64_t ScreenCount() { return QGuiApplication::screens().size(); }

ScreenInfo Screen(std::int64_t index) {
  QScreen* screen = nullptr;
  if (index == 0)
    screen = QGuiApplication::primaryScreen();
  else {
    const auto screens = QGuiApplication::screens();
    // Screen 0 is the primary one; the others follow in the toolkit's order.
    std::int64_t n = 0;
    for (QScreen* s : screens) {
      if (s == QGuiApplication::primaryScreen()) continue;
      if (++n == index) screen = s;
    }
  }
  if (!screen) return {};
  const QRect g = screen->geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

}  // namespace fw
