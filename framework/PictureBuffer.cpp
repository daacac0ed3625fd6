#include "PictureBuffer.h"

#include <cstdint>

#include <sys/mman.h>

namespace fw {
namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// Below this size the C library's own allocation is as quick, and a huge page would be mostly waste.
constexpr std::size_t kHugePageWorthFrom = std::size_t(8) << 20;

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
  const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
  if (bytes < kHugePageWorthFrom) return QImage(width, height, format);

  // Map one huge page more than needed and give back the ends, so the pixels start on a boundary. The
  // mapping ends with the pixels: the tail short of a whole huge page stays in small pages, so the
  // picture costs its own size and no more.
  constexpr std::size_t kPage = 4096;
  const std::size_t length = (bytes + kPage - 1) / kPage * kPage;
  void* raw = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return {};
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
  if (aligned > start) ::munmap(raw, aligned - start);
  const std::uintptr_t end = start + length + kHugePage;
  if (end > aligned + length) ::munmap(reinterpret_cast<void*>(aligned + length), end - (aligned + length));
  void* address = reinterpret_cast<void*>(aligned);
  ::madvise(address, length, MADV_HUGEPAGE);  // advice only: without huge pages it still works

  auto* mapping = new Mapping{address, length};
  QImage image(static_cast<uchar*>(address), width, height, bytesPerLine, format, Unmap, mapping);
  if (image.isNull()) Unmap(mapping);
  return image;
}

}  // namespace fw
