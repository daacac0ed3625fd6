#include "Graphics.h"

#include <QImage>
#include <QPainter>

#include "Picture.h"
#include "cocoa/CGContext.h"

namespace fw {
namespace {

// The 32-bit form of a picture's pixels that scales fast and draws exactly.
QImage As32Bit(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
      return image;
    default:
      return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32);
  }
}

}  // namespace

Graphics::Graphics(Picture& target) : picture_(&target), width_(target.Width()), height_(target.Height()) {}

Graphics::Graphics(QPainter& painter, int width, int height, const QBrush* erase)
    : painter_(&painter), erase_(erase), width_(width), height_(height) {}

Graphics::~Graphics() = default;

template <typename Paint>
void Graphics::WithPainter(Paint&& paint) {
  if (painter_) {
    painter_->save();
    paint(*painter_);
    painter_->restore();
    return;
  }
  QPainter painter(&picture_->MutableImage());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  paint(painter);
}

void Graphics::ClearRect(double x, double y, double width, double height) {
  const QRectF area(x, y, width, height);
  if (picture_ && picture_->Blank()) return;  // already clear
  WithPainter([&](QPainter& painter) {
    if (painter_) {
      if (erase_) painter.fillRect(area, *erase_);
      return;
    }
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(area, Qt::transparent);
  });
}

void Graphics::DrawPicture(const PicturePtr& picture, double x, double y) {
  if (!picture) return;
  DrawPicture(picture, x, y, picture->Width(), picture->Height(), 0, 0, picture->Width(), picture->Height());
}

void Graphics::DrawPicture(const PicturePtr& picture, double x, double y, double destWidth, double destHeight,
                           double sourceX, double sourceY, double sourceWidth, double sourceHeight) {
  if (!picture || picture->Width() == 0 || picture->Height() == 0) return;
  // Positions are in points; the source's pixels are the form that suits the surface's pixels.
  const double surfaceRatio = painter_ ? painter_->device()->devicePixelRatio() : picture_->Ratio();
  const QImage& source = picture->ImageFor(surfaceRatio);
  const double sourceRatio = source.devicePixelRatio();
  const bool wholeSource = sourceX == 0 && sourceY == 0 && sourceWidth == picture->Width() &&
                           sourceHeight == picture->Height();
  const bool coversBlankTarget = picture_ && picture_->Blank() && x == 0 && y == 0 && destWidth == width_ &&
                                 destHeight == height_;
  // Over a blank, transparent picture, source-over drawing of the whole source yields the source
  // itself: take its pixels (scaled when the sizes differ) instead of painting them.
  if (wholeSource && coversBlankTarget) {
    const QSize pixels = QSize(width_, height_) * picture_->Ratio();
    QImage adopted = source.size() == pixels
                         ? As32Bit(source)
                         : As32Bit(source).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    adopted.setDevicePixelRatio(picture_->Ratio());
    picture_->Adopt(adopted);
    return;
  }
  WithPainter([&](QPainter& painter) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(x, y, destWidth, destHeight), source,
                      QRectF(sourceX * sourceRatio, sourceY * sourceRatio, sourceWidth * sourceRatio,
                             sourceHeight * sourceRatio));
  });
}

void* Graphics::Handle(std::int64_t kind) {
  constexpr std::int64_t kCoreGraphicsContext = 5;
  if (kind != kCoreGraphicsContext) return nullptr;
  if (!cgContext_)
    cgContext_ = std::make_unique<cocoa::CGContext>(
        [this](const std::function<void(QPainter&)>& draw) { WithPainter(draw); }, double(height_));
  return cgContext_.get();
}

}  // namespace fw
