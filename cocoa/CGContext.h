#pragma once
// The platform side of Core Graphics: a context draws with the painter of the surface it was
// made for; an image holds its pixels.
#include <QImage>

#include <functional>

#include "CoreGraphics.h"

class QPainter;

namespace cocoa {

class CGContext {
 public:
  // `withPainter` runs a drawing with the surface's painter; `height` turns the context's
  // upward y into the surface's downward one.
  using PainterAccess = std::function<void(const std::function<void(QPainter&)>& draw)>;
  CGContext(PainterAccess withPainter, double height) : withPainter_(std::move(withPainter)), height_(height) {}

  void DrawImage(const CGRect& rect, const QImage& image);

 private:
  PainterAccess withPainter_;
  double height_;
};

CGImageRef MakeCGImage(QImage pixels);
// The pixels of an image made by MakeCGImage; nullptr for anything else.
const QImage* CGImagePixels(const id& image);

}  // namespace cocoa
