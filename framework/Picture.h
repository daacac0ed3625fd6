#pragma once
// A picture: width, height, 32-bit depth and a drawing surface. A new picture is blank until
// something is drawn on it; drawing a whole picture over a blank one adopts the source's pixels
// (shared until either changes) instead of painting them again.
//
// Width and height are in points. The pixels behind them are the picture's own, or, for a picture
// made for a HiDPI screen, `Ratio()` times as many in each direction. A picture of the bundle may
// also carry a form with twice the pixels ("<name>@2x.png"), which a HiDPI screen shows instead.
#include <memory>
#include <string>

#include "String.h"

class QImage;

namespace fw {

class Graphics;

class Picture {
 public:
  Picture(int width, int height);             // a picture with an alpha channel
  Picture(int width, int height, int depth);  // depth 32
  // Depth 32, with `ratio` device pixels per point in each direction.
  Picture(int width, int height, int depth, double ratio);
  explicit Picture(const QImage& image);      // takes a decoded image
  ~Picture();
  Picture(int width, int height, std::string decodeLater);
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  // A picture file of the application bundle's Resources folder; nil when it cannot be opened. A PNG's
  // pixels are decoded when they are first needed (painting, most often, once the window is up), so
  // start-up does not wait for the bundle's pictures; a PNG that fails then stays transparent.
  static std::shared_ptr<Picture> _OpenFromApp(const String& name);
  // A picture file; nil when it is not a picture that opens.
  static std::shared_ptr<Picture> OpenFile(const std::string& pathBytes);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Depth() const { return 32; }
  double Ratio() const { return ratio_; }
  fw::Graphics& Graphics();

  // The pixels; a blank picture is made transparent on first access.
  const QImage& Image() const;
  // The pixels best shown on a surface of the given device pixel ratio.
  const QImage& ImageFor(double ratio) const;
  QImage& MutableImage();
  bool Blank() const;
  void Adopt(const QImage& image);  // only with an image of the picture's size in device pixels

 private:
  int width_;
  int height_;
  double ratio_ = 1;
  mutable std::unique_ptr<QImage> image_;
  std::string doublePath_;                       // where a bundle picture's @2x form would be
  mutable std::unique_ptr<QImage> doubleImage_;  // that form once looked for (null: there is none)
  mutable std::string decodeLater_;  // the file whose pixels are still to be decoded
  std::unique_ptr<fw::Graphics> graphics_;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace fw
