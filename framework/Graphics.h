#pragma once
// A drawing surface: a picture's, or a control's while it paints.
#include <cstdint>
#include <memory>

class QPainter;
class QBrush;

namespace cocoa {
class CGContext;
}

namespace fw {

class Picture;
using PicturePtr = std::shared_ptr<Picture>;

class Graphics {
 public:
  explicit Graphics(Picture& target);
  // A control's surface of the given size; `erase` is what clearing shows (nothing for a
  // transparent control, whose parent is already drawn beneath).
  Graphics(QPainter& painter, int width, int height, const QBrush* erase);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }

  void ClearRect(double x, double y, double width, double height);
  // Draws the whole picture at its own size; a nil picture draws nothing.
  void DrawPicture(const PicturePtr& picture, double x, double y);
  // Draws the source rectangle of the picture scaled into the destination rectangle.
  void DrawPicture(const PicturePtr& picture, double x, double y, double destWidth, double destHeight,
                   double sourceX, double sourceY, double sourceWidth, double sourceHeight);

  // The platform's drawing context over this surface; kind 5 is the Core Graphics context
  // (a cocoa::CGContextRef), valid while the surface lives. No other kind exists here: nullptr.
  void* Handle(std::int64_t kind);

 private:
  template <typename Paint>
  void WithPainter(Paint&& paint);

  Picture* picture_ = nullptr;
  QPainter* painter_ = nullptr;
  const QBrush* erase_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<cocoa::CGContext> cgContext_;
};

}  // namespace fw
