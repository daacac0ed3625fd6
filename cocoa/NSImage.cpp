// Named system images, drawn from the desktop's icon theme. An image is answered only when one of
// its icon files really decodes into something visible: a name that cannot be drawn answers nil.
#include <unistd.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

#include <map>
#include <optional>

#include "CGContext.h"
#include "ClassTable.h"
#include "DebugChannel.h"
#include "NSString.h"
#include "RegularFile.h"
#include "icons/DesktopIconTheme.h"
#include "icons/IconTheme.h"
#include "icons/NamedImages.h"

namespace cocoa {
namespace {

constexpr off_t kLargestIconFile = 8 << 20;
constexpr int kLargestIconSide = 4096;
// What the platform draws a named image at when no size is asked for.
constexpr int kDefaultSide = 32;

// Only a regular file is read, without blocking: an icon path could name a FIFO.
std::optional<QByteArray> ReadIconFile(const std::string& path) {
  auto read = ReadRegularFile(path, std::size_t(kLargestIconFile));
  if (!read.bytes) return std::nullopt;
  return QByteArray::fromStdString(*read.bytes);
}

bool HasVisiblePixel(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(row[x]) != 0) return true;
  }
  return false;
}

QColor TemplateColor() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    return QGuiApplication::palette().color(QPalette::WindowText);
  return Qt::black;
}

// A symbolic icon is a shape: only its coverage counts, drawn in the text colour.
void Recolour(QImage& image) {
  QPainter painter(&image);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(image.rect(), TemplateColor());
}

// The icon file drawn at exactly side by side pixels; a null image when it does not decode.
QImage Render(const icons::IconFile& file, int side) {
  const auto bytes = ReadIconFile(file.path);
  if (!bytes) return {};
  QImage image;
  if (file.scalable) {
    QSvgRenderer renderer(*bytes);
    if (!renderer.isValid()) return {};
    image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(0, 0, side, side));
  } else {
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kLargestIconSide || size.height() > kLargestIconSide)) return {};
    QImage decoded = reader.read();
    if (decoded.isNull()) return {};
    decoded = decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image = decoded.size() == QSize(side, side)
                ? decoded
                : decoded.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  if (!HasVisiblePixel(image)) return {};
  if (file.path.find("-symbolic.") != std::string::npos) Recolour(image);
  return image;
}

int SideOf(const NSRect* rect) {
  if (!rect) return kDefaultSide;
  const double side = std::max(rect->width, rect->height);
  return side >= 1 && side <= kLargestIconSide ? int(side + 0.5) : 0;
}

class ImageObject final : public Object {
 public:
  ImageObject(std::string name, std::vector<icons::IconFile> files) : name_(std::move(name)), files_(std::move(files)) {}
  const ClassObject& isa() const override { return *NSImageClass(); }
  std::string Describe() const override { return "<NSImage " + name_ + ">"; }

  // The image at the proposed rectangle's size; the rectangle is left as it was.
  id CGImageForProposedRect(NSRect* rect, const id& context, const id& hints) {
    const QImage* pixels = PixelsAt(SideOf(rect));
    return pixels ? MakeCGImage(*pixels) : id{};
  }

  // The pixels at exactly side by side, from the file that suits that size best and decodes.
  const QImage* PixelsAt(int side) {
    if (side <= 0 || side > kLargestIconSide) return nullptr;
    if (const auto found = rendered_.find(side); found != rendered_.end()) return &found->second;
    for (const auto& file : icons::OrderedForSize(files_, side)) {
      QImage image = Render(file, side);
      if (image.isNull()) {
        debug::Print(debug::Channel::Icons, "the icon file " + file.path + " does not decode");
        continue;
      }
      debug::Print(debug::Channel::Icons, name_ + " at " + std::to_string(side) + " px from " + file.path);
      return &rendered_.emplace(side, std::move(image)).first->second;
    }
    return nullptr;
  }

 private:
  std::string name_;
  std::vector<icons::IconFile> files_;
  std::map<int, QImage> rendered_;
};

// Images are kept by name, as the platform keeps named images, for as long as the icon files they
// come from are the ones the desktop's theme names.
std::map<std::string, std::shared_ptr<ImageObject>>& KnownImages() {
  static std::map<std::string, std::shared_ptr<ImageObject>> images;
  return images;
}

std::string KeyOf(const std::string& name, const std::vector<icons::IconFile>& files) {
  std::string key = name;
  for (const auto& file : files) key += "\n" + file.path;
  return key;
}

id ImageNamed(const std::string* nameBytes) {
  if (!nameBytes) return id{};
  const std::string& name = *nameBytes;
  const icons::NamedImage* row = icons::FindNamedImage(name);
  if (!row) {
    debug::Print(debug::Channel::Icons, "imageNamed:" + name + " = nil: no icon shows it");
    return id{};
  }
  std::vector<std::string> iconNames;
  for (const auto icon : row->icons)
    if (!icon.empty()) iconNames.emplace_back(icon);
  const auto chain = icons::ThemeChain(icons::DesktopIconThemeName(), icons::kFallbackIconTheme);
  auto files = icons::FindIconFiles(iconNames, chain);
  if (files.empty()) {
    debug::Print(debug::Channel::Icons, "imageNamed:" + name + " = nil: no installed icon theme has it");
    return id{};
  }
  const std::string key = KeyOf(name, files);
  auto& known = KnownImages()[key];
  if (!known) {
    auto image = std::make_shared<ImageObject>(name, std::move(files));
    if (!image->PixelsAt(kDefaultSide)) {
      debug::Error("none of the icon files for " + name + " can be drawn");
      KnownImages().erase(key);
      return id{};
    }
    known = std::move(image);
  }
  return id(known);
}

}  // namespace

const Class& NSImageClass() {
  static const Class theClass = std::make_shared<ClassObject>(
      "NSImage",
      std::vector<Method>{
          {"imageNamed:", &ImageNamed},
      },
      std::vector<Method>{
          {"CGImageForProposedRect:context:hints:", &ImageObject::CGImageForProposedRect},
      });
  return theClass;
}

}  // namespace cocoa
