#pragma once
// A picture shaded like a photo, with grain that makes it costly to compress and decode, as camera
// pictures and wallpapers are. The same seed gives the same pixels.
#include <QImage>

#include <algorithm>
#include <random>

inline QImage PhotoLike(int width, int height, int grain = 8, unsigned seed = 7, int blue = 120) {
  QImage image(width, height, QImage::Format_RGB32);
  std::minstd_rand random(seed);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int g = int(random() % unsigned(2 * grain + 1)) - grain;
      line[x] = qRgb(std::clamp(40 + 170 * x / width + g, 0, 255), std::clamp(60 + 140 * y / height + g, 0, 255),
                     std::clamp(blue + g, 0, 255));
    }
  }
  return image;
}
