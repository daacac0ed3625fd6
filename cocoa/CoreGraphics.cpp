#include "CGContext.h"

#include <QPainter>

namespace cocoa {
namespace {

class CGImageObject final : public Object {
 public:
  explicit CGImageObject(QImage pixels) : pixels_(std::move(pixels)) {}
  const ClassObject& isa() const override { return *TheClass(); }
  std::string Describe() const override {
    return "<CGImage " + std::to_string(pixels_.width()) + "x" + std::to_string(pixels_.height()) + ">";
  }
  const QImage& Pixels() const { return pixels_; }

  // A CGImage is no class that can be looked up or messaged; it has a class only to be described.
  static const Class& TheClass() {
    static const Class theClass = std::make_shared<ClassObject>("CGImage", std::vector<Method>{}, std::vector<Method>{});
    return theClass;
  }

 private:
  QImage pixels_;
};

}  // namespace

void CGContext::DrawImage(const CGRect& rect, const QImage& image) {
  if (image.isNull() || rect.width <= 0 || rect.height <= 0) return;
  const QRectF target(rect.x, height_ - rect.y - rect.height, rect.width, rect.height);
  withPainter_([&](QPainter& painter) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
  });
}

CGImageRef MakeCGImage(QImage pixels) { return std::make_shared<CGImageObject>(std::move(pixels)); }

const QImage* CGImagePixels(const id& image) {
  const auto* object = dynamic_cast<const CGImageObject*>(image.get());
  return object ? &object->Pixels() : nullptr;
}

void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image) {
  const QImage* pixels = CGImagePixels(image);
  if (!context || !pixels) return;
  context->DrawImage(rect, *pixels);
}

}  // namespace cocoa
