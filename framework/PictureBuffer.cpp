#include "PictureBuffer.h"

#include <sys/mman.h>

#include <QCoreApplication>
#include <QTimer>

#include <cstdint>
#include <mutex>

namespace fw {
namespace {

// Below this size the C library's own allocation is as quick.
constexpr std::size_t kPrefaultWorthFrom = std::size_t(8) << 20;
// How long the last freed buffer waits for a picture of its size before it goes back to the system.
constexpr int kSpareKeptMs = 2000;

struct Mapping {
  void* address;
  std::size_t length;
};

// Going from one wallpaper to the next, the new picture is decoded while the old one still shows, and
// the two are mostly of one size: the old one's pages, already made, take the next decode, which saves
// making tens of megabytes of pages and giving them back on the way to the screen. Only one is kept,
// and not for long, so the memory of a program at rest is what it shows.
struct Spare {
  std::mutex mutex;
  Mapping mapping{nullptr, 0};
  std::uint64_t generation = 0;
};

Spare& TheSpare() {
  static Spare spare;
  return spare;
}

void ReleaseSpareLater(std::uint64_t generation) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application) return;
  QMetaObject::invokeMethod(
      application,
      [generation] {
        QTimer::singleShot(kSpareKeptMs, QCoreApplication::instance(), [generation] {
          Spare& spare = TheSpare();
          Mapping gone{nullptr, 0};
          {
            const std::lock_guard lock(spare.mutex);
            if (spare.generation != generation || !spare.mapping.address) return;
            gone = spare.mapping;
            spare.mapping = {nullptr, 0};
          }
          ::munmap(gone.address, gone.length);
        });
      },
      Qt::QueuedConnection);
}

void Unmap(void* info) {
  auto* mapping = static_cast<Mapping*>(info);
  Spare& spare = TheSpare();
  Mapping replaced{nullptr, 0};
  std::uint64_t generation = 0;
  {
    const std::lock_guard lock(spare.mutex);
    replaced = spare.mapping;
    spare.mapping = *mapping;
    generation = ++spare.generation;
  }
  delete mapping;
  if (replaced.address) ::munmap(replaced.address, replaced.length);
  ReleaseSpareLater(generation);
}

// The spare's pages when it has exactly that length; else it goes, and the answer is null.
void* TakeSpare(std::size_t length) {
  Spare& spare = TheSpare();
  Mapping taken{nullptr, 0};
  {
    const std::lock_guard lock(spare.mutex);
    taken = spare.mapping;
    spare.mapping = {nullptr, 0};
    ++spare.generation;
  }
  if (!taken.address || taken.length == length) return taken.address;
  ::munmap(taken.address, taken.length);
  return nullptr;
}

}  // namespace

QImage NewPictureBuffer(int width, int height, QImage::Format format) {
  if (width <= 0 || height <= 0) return {};
  const qsizetype bytesPerLine = qsizetype(width) * 4;
  const std::size_t length = std::size_t(bytesPerLine) * std::size_t(height);
  if (length < kPrefaultWorthFrom) return QImage(width, height, format);

  void* address = TakeSpare(length);
  if (!address) {
    address = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED) return {};
    // Advice only: a kernel without it takes the pages as the decoder reaches them. Huge pages would
    // fault faster still, but on these virtual machines the first touch of cold huge pages stalls for
    // 150 to 250 ms, far worse than the faults they save.
    ::madvise(address, length, MADV_POPULATE_WRITE);
  }

  auto* mapping = new Mapping{address, length};
  QImage image(static_cast<uchar*>(address), width, height, bytesPerLine, format, Unmap, mapping);
  if (image.isNull()) Unmap(mapping);
  return image;
}

}  // namespace fw
