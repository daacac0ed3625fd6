#include "PictureFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace fw {
namespace {

constexpr qint64 kMaxPictureBytes = qint64(kPictureAllocationLimitMB) * 1024 * 1024;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The whole file, or nothing when it is not a regular file of a size we accept.
bool ReadRegularFile(const std::string& path, QByteArray* bytes) {
  if (path.empty() || path.find('\0') != std::string::npos) return false;

  // Opening some devices has effects of its own (a watchdog arms, a tape rewinds), so a path that is
  // plainly no regular file is not opened at all. The check that counts is the one on the descriptor.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;

  // Non-blocking, so that a FIFO swapped in after the check cannot stall the open.
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) return false;
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (info.st_size <= 0 || info.st_size > kMaxPictureBytes) return false;

  QByteArray data(qsizetype(info.st_size), Qt::Uninitialized);
  qsizetype filled = 0;
  while (filled < data.size()) {
    const ssize_t n = ::read(fd.get(), data.data() + filled, std::size_t(data.size() - filled));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;  // the file shrank while we read it; decode what is there
    filled += n;
  }
  data.truncate(filled);
  *bytes = std::move(data);
  return true;
}

bool IsJpeg(const QByteArray& bytes) {
  // The same test Qt's JPEG handler claims a file by, so no JPEG reaches it unchecked.
  return bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8;
}

// Walks the JPEG's markers as libjpeg will. Refuses a file with more scans than any encoder writes
// (each scan is a pass over the whole picture: thousands take seconds), and a file that ends before
// the EOI marker after its last scan (libjpeg would pad the rest with grey and call it a picture).
bool JpegStructureIsSane(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  const std::size_t size = std::size_t(bytes.size());
  std::size_t pos = 2;  // past SOI
  int scans = 0;
  for (;;) {
    // libjpeg skips stray bytes before a marker, and any number of 0xFF fill bytes.
    while (pos < size && data[pos] != 0xFF) ++pos;
    while (pos < size && data[pos] == 0xFF) ++pos;
    if (pos >= size) return false;
    const uchar marker = data[pos++];

    if (marker == 0xD9) return true;  // EOI
    const bool standalone = marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7);
    if (standalone) continue;

    if (size - pos < 2) return false;
    const std::size_t length = (std::size_t(data[pos]) << 8) | data[pos + 1];
    if (length < 2 || length > size - pos) return false;
    pos += length;
    if (marker != 0xDA) continue;  // not SOS

    if (++scans > kMaxJpegScans) return false;
    // Entropy-coded data runs to the first marker that is neither a stuffed 0xFF00 nor a restart.
    for (;;) {
      const void* ff = std::memchr(data + pos, 0xFF, size - pos);
      if (!ff) return false;
      pos = std::size_t(static_cast<const uchar*>(ff) - data);
      std::size_t next = pos + 1;
      while (next < size && data[next] == 0xFF) ++next;
      if (next >= size) return false;
      const uchar code = data[next];
      if (code == 0x00 || (code >= 0xD0 && code <= 0xD7)) {
        pos = next + 1;
        continue;
      }
      break;  // pos is at the marker's 0xFF
    }
  }
}

QImage Decode(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);  // shares the bytes, no copy
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer);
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

}  // namespace

QImage ReadPictureFile(const std::string& pathBytes) noexcept {
  try {
    QByteArray bytes;
    if (!ReadRegularFile(pathBytes, &bytes)) return {};
    if (IsJpeg(bytes) && !JpegStructureIsSane(bytes)) return {};
    QImage image = Decode(bytes);
    if (image.isNull()) return {};
    return To32Bit(std::move(image));
  } catch (...) {
    // Only an allocation can throw here; a picture we cannot hold is no picture.
    return {};
  }
}

}  // namespace fw
