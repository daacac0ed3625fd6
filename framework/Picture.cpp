#include "Picture.h"

#include <QImage>

#include <algorithm>
#include <set>
#include <string>

#include "Graphics.h"
#include "PictureFile.h"
#include "Trace.h"
#include "cocoa/Bundle.h"
#include "cocoa/DebugChannel.h"

namespace fw {

Picture::Picture(int width, int height) : width_(std::max(0, width)), height_(std::max(0, height)) {}

Picture::Picture(int width, int height, int depth) : Picture(width, height) {}

Picture::Picture(int width, int height, int depth, double ratio) : Picture(width, height) {
  ratio_ = ratio > 0 ? ratio : 1;
}

Picture::Picture(const QImage& image)
    : width_(image.deviceIndependentSize().toSize().width()),
      height_(image.deviceIndependentSize().toSize().height()),
      ratio_(image.devicePixelRatio()),
      image_(std::make_unique<QImage>(image)) {}

Picture::Picture(int width, int height, std::string decodeLater)
    : Picture(width, height) {
  decodeLater_ = std::move(decodeLater);
}

Picture::~Picture() = default;

PicturePtr Picture::_OpenFromApp(const String& name) {
  trace::Note("Picture.OpenFromApp " + name.Bytes());
  const std::string path = cocoa::bundle::ResourcePath(name.Bytes());
  // Beside it, where a bundle picture's HiDPI form would be.
  const auto dot = path.rfind('.');
  std::string doublePath = path;
  doublePath.insert(dot == std::string::npos || dot < path.rfind('/') ? path.size() : dot, "@2x");
  if (const QSize size = PngFileSize(path); size.isValid()) {
    auto picture = std::make_shared<Picture>(size.width(), size.height(), path);
    picture->doublePath_ = std::move(doublePath);
    return picture;
  }
  QImage image = ReadPictureFile(path);
  if (image.isNull()) {
    // The list rows ask for their background on every paint: one line per picture is enough.
    static std::set<std::string> reported;
    const std::string why = "the picture " + path + " is missing from the bundle or cannot be read";
    if (reported.insert(path).second) {
      cocoa::debug::Error(why);
    } else {
      cocoa::debug::Print(cocoa::debug::Channel::Picture, why);
    }
    return nullptr;
  }
  auto picture = std::make_shared<Picture>(image);
  picture->doublePath_ = std::move(doublePath);
  return picture;
}

PicturePtr Picture::OpenFile(const std::string& pathBytes) {
  QImage image = ReadPictureFile(pathBytes);
  if (image.isNull()) {
    cocoa::debug::Print(cocoa::debug::Channel::Picture, "not a picture that opens: " + pathBytes);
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
    image_ = std::make_unique<QImage>(QSize(width_, height_) * ratio_, QImage::Format_ARGB32_Premultiplied);
    image_->setDevicePixelRatio(ratio_);
    image_->fill(Qt::transparent);
  }
  return *image_;
}

const QImage& Picture::ImageFor(double ratio) const {
  if (ratio <= 1 || ratio_ >= 2 || doublePath_.empty()) return Image();
  // Read when a HiDPI surface first asks for it; used only when it has exactly twice the pixels.
  if (!doubleImage_) {
    QImage image = ReadPictureFile(doublePath_);
    if (!image.isNull() && image.size() != Image().size() * 2) {
      cocoa::debug::Error("the picture " + doublePath_ + " is not twice the size of its 1x form; it is not used");
      image = QImage();
    }
    image.setDevicePixelRatio(2);
    doubleImage_ = std::make_unique<QImage>(std::move(image));
  }
  return doubleImage_->isNull() ? Image() : *doubleImage_;
}

QImage& Picture::MutableImage() {
  Image();
  return *image_;
}

void Picture::Adopt(const QImage& image) { image_ = std::make_unique<QImage>(image); }

}  // namespace fw
