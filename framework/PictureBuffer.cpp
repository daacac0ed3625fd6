#include "PictureBuffer.h"

#include <sys/mman.h>

namespace fw {
namespace {

// Below this size the C library's own allocation is as quick.
constexpr std::size_t kPrefaultWorthFrom = std::size_t(8) << 20;

struct Mapping {
  void* address;
  std::size_t length;
};

void Unmap(void* info) {
  auto* mapping = static_cast<Mapping*>(info);
  ::munmap(mapping->address, mapping->length);
  delete mapping;
}

}  // namespace

QImage NewPictureBuffer(int width, int height, QImage::Format format) {
  if (width <= 0 || height <= 0) return {};
  const qsizetype bytesPerLine = qsizetype(width) * 4;
  const std::size_t length = std::size_t(bytesPerLine) * std::size_t(height);
  if (length < kPrefaultWorthFrom) return QImage(width, height, format);

  void* address = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (address == MAP_FAILED) return {};
  // Advice only: a kernel without it takes the pages as the decoder reaches them. Huge pages would
  // fault faster still, but on these virtual machines the first touch of cold huge pages stalls for
  // 150 to 250 ms, far worse than the faults they save.
  ::madvise(address, length, MADV_POPULATE_WRITE);

  auto* mapping = new Mapping{address, length};
  QImage image(static_cast<uchar*>(address), width, height, bytesPerLine, format, Unmap, mapping);
  if (image.isNull()) Unmap(mapping);
  return image;
}

}  // namespace fw
