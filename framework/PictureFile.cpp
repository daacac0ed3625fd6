#include "PictureFile.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>


#include <QByteArray>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>

#include "JpegFile.h"
#include "cocoa/RegularFile.h"

namespace fw {
namespace {

constexpr qint64 kMaxPictureBytes = qint64(kPictureAllocationLimitMB) * 1024 * 1024;

// An open descriptor of a regular file of a size we accept, or -1.
cocoa::FileDescriptor OpenPictureFile(const std::string& path, qint64* size) {
  cocoa::OpenedFile file = cocoa::OpenRegularFile(path);
  if (file.fd.get() < 0 || file.size <= 0 || file.size > kMaxPictureBytes) return cocoa::FileDescriptor();
  *size = file.size;
  return std::move(file.fd);
}

// The first bytes of the file, which name its format and, for PNG, its size.
QByteArray Head(int fd) {
  QByteArray head(32, Qt::Uninitialized);
  ssize_t n;
  do {
    n = ::pread(fd, head.data(), std::size_t(head.size()), 0);
  } while (n < 0 && errno == EINTR);
  head.truncate(n < 0 ? 0 : qsizetype(n));
  return head;
}

bool IsJpeg(const QByteArray& head) {
  // The same test Qt's JPEG handler claims a file by, so no JPEG reaches it unchecked.
  return head.size() >= 2 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8;
}

quint32 BigEndian32At(const QByteArray& bytes, int at) {
  return (quint32(uchar(bytes[at])) << 24) | (quint32(uchar(bytes[at + 1])) << 16) | (quint32(uchar(bytes[at + 2])) << 8) |
         quint32(uchar(bytes[at + 3]));
}

// A PNG's rows are deflated, and deflate packs at most 1032 bytes into one: a file smaller than its
// header's rows divided by that cannot hold them, whatever it holds. Refusing it here spares allocating
// and clearing a picture of the claimed size, which the decoder would do before finding the data short.
bool PngTooSmallForItsSize(const QByteArray& head, qint64 fileSize) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  if (head.size() < 26 || std::memcmp(head.constData(), kSignature, 8) != 0 || std::memcmp(head.constData() + 12, "IHDR", 4) != 0)
    return false;
  const quint64 width = BigEndian32At(head, 16), height = BigEndian32At(head, 20);
  const int depth = uchar(head[24]);
  int channels = 0;
  switch (uchar(head[25])) {
    case 0: channels = 1; break;  // grey
    case 2: channels = 3; break;  // RGB
    case 3: channels = 1; break;  // palette
    case 4: channels = 2; break;  // grey and alpha
    case 6: channels = 4; break;  // RGBA
    default: return false;        // the decoder refuses it itself
  }
  const quint64 rowBytes = 1 + (width * quint64(channels) * quint64(depth) + 7) / 8;  // a filter byte, then pixels
  return quint64(fileSize) * 1032 < rowBytes * height;
}

QImage DecodeWithQt(int fd) {
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) return {};
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  reader.setAllocationLimit(kPictureAllocationLimitMB);
  reader.setAutoTransform(true);

  // The header alone tells the size: refuse a picture whose 32-bit form would pass the limit, even
  // when its decoded form (8-bit grey, palette) would not, and even for a handler that ignores limits.
  const QSize size = reader.size();
  if (size.isValid() && qint64(size.width()) * size.height() * 4 > kMaxPictureBytes) return {};

  QImage image;
  if (!reader.read(&image)) return {};
  return image;
}

// Pictures are shown and copied in sRGB, as the screen and other programs take them. One tagged with
// another space (Display P3 wallpapers are common) is converted; sRGB and untagged pictures are left be.
void ToSrgb(QImage& image, const QColorSpace& space) {
  static const QColorSpace srgb(QColorSpace::SRgb);
  if (!space.isValid() || space == srgb) return;
  image.setColorSpace(space);
  image.convertToColorSpace(srgb);
}

bool EveryPixelOpaque(const QImage& image) {
  // For the two 32-bit formats with alpha: the alpha byte of every pixel is 0xFF.
  const int width = image.width();
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QRgb all = 0xFFFFFFFFu;
    for (int x = 0; x < width; ++x) all &= line[x];
    if (qAlpha(all) != 0xFF) return false;
  }
  return true;
}

// RGB32 when every pixel is opaque, premultiplied ARGB otherwise: the caller smooth-scales the picture
// next, which is many times slower from non-premultiplied ARGB. Converts only what needs converting:
// JPEGs already decode to RGB32, and an opaque ARGB buffer is reinterpreted, not copied.
QImage To32Bit(QImage image) {
  switch (image.format()) {
    case QImage::Format_RGB32:
      return image;
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      break;
    default:
      image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
      break;
  }
  if (image.isNull()) return {};
  if (image.format() == QImage::Format_RGB32) return image;
  if (EveryPixelOpaque(image)) {
    image.reinterpretAsFormat(QImage::Format_RGB32);
  } else if (image.format() == QImage::Format_ARGB32) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
  return image;
}

bool IsPng(const QByteArray& head) {
  return head.size() >= 24 && std::memcmp(head.constData(), "\x89PNG\r\n\x1a\n", 8) == 0 &&
         std::memcmp(head.constData() + 12, "IHDR", 4) == 0;
}

}  // namespace

QSize PngFileSize(const std::string& pathBytes) noexcept {
  try {
    qint64 fileSize = 0;
    const cocoa::FileDescriptor file = OpenPictureFile(pathBytes, &fileSize);
    if (file.get() < 0) return {};
    const QByteArray head = Head(file.get());
    if (!IsPng(head) || PngTooSmallForItsSize(head, fileSize)) return {};
    const quint32 width = BigEndian32At(head, 16), height = BigEndian32At(head, 20);
    if (width == 0 || height == 0 || quint64(width) * height > quint64(kMaxPictureBytes) / 4) return {};
    return QSize(int(width), int(height));
  } catch (...) {
    return {};
  }
}

QImage ReadPictureFile(const std::string& pathBytes) noexcept {
  try {
    qint64 fileSize = 0;
    const cocoa::FileDescriptor file = OpenPictureFile(pathBytes, &fileSize);
    const int fd = file.get();
    if (fd < 0) return {};
    const QByteArray head = Head(fd);
    if (IsJpeg(head)) {
      JpegPicture jpeg = ReadJpeg(fd, kMaxJpegScans, kMaxPictureBytes);
      if (jpeg.image.isNull()) return {};
      if (!jpeg.iccProfile.isEmpty()) ToSrgb(jpeg.image, QColorSpace::fromIccProfile(jpeg.iccProfile));
      return jpeg.image;
    }
    if (PngTooSmallForItsSize(head, fileSize)) return {};
    QImage image = DecodeWithQt(fd);
    if (image.isNull()) return {};
    const QColorSpace space = image.colorSpace();
    image = To32Bit(std::move(image));
    if (!image.isNull()) ToSrgb(image, space);
    return image;
  } catch (...) {
    // Only an allocation can throw here; a picture we cannot hold is no picture.
    return {};
  }
}

}  // namespace fw
