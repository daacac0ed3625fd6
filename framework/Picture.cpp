#include "Picture.h"

#include <QImage>

#include <algorithm>

#include "Graphics.h"
#include "PictureFile.h"
#include "Trace.h"
#include "cocoa/Bundle.h"
#include "cocoa/DebugChannel.h"

namespace fw {

Picture::Picture(int width, int height) : width_(std::max(0, width)), height_(std::max(0, height)) {}

Picture::Picture(int width, int height, int depth) : Picture(width, height) {}

Picture::Picture(const QImage& image)
    : width_(image.width()), height_(image.height()), image_(std::make_unique<QImage>(image)) {}

Picture::Picture(int width, int height, std::string decodeLater)
    : Picture(width, height) {
  decodeLater_ = std::move(decodeLater);
}

Picture::~Picture() = default;

PicturePtr Picture::_OpenFromApp(const String& name) {
  trace::Note("Picture.OpenFromApp " + name.Bytes());
  const std::string path = cocoa::bundle::ResourcePath(name.Bytes());
  if (const QSize size = PngFileSize(path); size.isValid())
    return std::make_shared<Picture>(size.width(), size.height(), path);
  QImage image = ReadPictureFile(path);
  if (image.isNull()) {
    cocoa::debug::Error("the picture " + path + " is missing from the bundle or cannot be read");
    return nullptr;
  }
  return std::make_shared<Picture>(image);
}

PicturePtr Picture::OpenFile(const std::string& pathBytes) {
  QImage image = ReadPictureFile(pathBytes);
  if (image.isNull()) {
    cocoa::debug::Print("picture", "not a picture that opens: " + pathBytes);
    return nullptr;
  }
  return std::make_shared<Picture>(image);
}

Graphics& Picture::Graphics() {
  if (!graphics_) graphics_ = std::make_unique<fw::Graphics>(*this);
  return *graphics_;
}

bool Picture::Blank() const { return !image_ && decodeLater_.empty(); }

const QImage& Picture::Image() const {
  if (!image_ && !decodeLater_.empty()) {
    const std::string path = std::move(decodeLater_);
    decodeLater_.clear();
    QImage decoded = ReadPictureFile(path);
    if (decoded.size() == QSize(width_, height_))
      image_ = std::make_unique<QImage>(std::move(decoded));
    else
      cocoa::debug::Error("the picture " + path + " cannot be read; it stays transparent");
  }
  if (!image_) {
    image_ = std::make_unique<QImage>(width_, height_, QImage::Format_ARGB32_Premultiplied);
    image_->fill(Qt::transparent);
  }
  return *image_;
}

QImage& Picture::MutableImage() {
  Image();
  return *image_;
}

void Picture::Adopt(const QImage& image) { image_ = std::make_unique<QImage>(image); }

}  // namespace fw
