#include "PictureBuffer.h"

#include <sys/mman.h>

#include <QCoreApplication>
#include <QTimer>

#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>

namespace fw {
namespace {

// Below this size the C library's own allocation is as quick.
constexpr std::size_t kPrefaultWorthFrom = std::size_t(8) << 20;
// How long the last freed buffer waits for a picture of its size before it goes back to the system.
constexpr int kSpareKeptMs = 2000;

struct Pages {
  void* address = nullptr;
  std::size_t length = 0;
};

struct Mapping {
  Pages pages;
  std::thread pager;  // makes the pages of a fresh mapping while the decoder already fills its first rows
};

// Going from one wallpaper to the next, the new picture is decoded while the old one still shows, and
// the two are mostly of one size: the old one's pages, already made, take the next decode, which saves
// making tens of megabytes of pages and giving them back on the way to the screen. Only one is kept,
// and not for long, so the memory of a program at rest is what it shows.
struct Spare {
  std::mutex mutex;
  Pages pages;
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
          Pages gone;
          {
            const std::lock_guard lock(spare.mutex);
            if (spare.generation != generation) return;
            gone = spare.pages;
            spare.pages = {};
          }
          if (gone.address) ::munmap(gone.address, gone.length);
        });
      },
      Qt::QueuedConnection);
}

void Unmap(void* info) {
  auto* mapping = static_cast<Mapping*>(info);
  if (mapping->pager.joinable()) mapping->pager.join();
  Spare& spare = TheSpare();
  Pages replaced;
  std::uint64_t generation = 0;
  {
    const std::lock_guard lock(spare.mutex);
    replaced = spare.pages;
    spare.pages = mapping->pages;
    generation = ++spare.generation;
  }
  delete mapping;
  if (replaced.address) ::munmap(replaced.address, replaced.length);
  ReleaseSpareLater(generation);
}

// The spare's pages when it has exactly that length; else it goes, and the answer is null.
void* TakeSpare(std::size_t length) {
  Spare& spare = TheSpare();
  Pages taken;
  {
    const std::lock_guard lock(spare.mutex);
    taken = spare.pages;
    spare.pages = {};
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

  auto* mapping = new Mapping{{TakeSpare(length), length}, {}};
  if (!mapping->pages.address) {
    void* address = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED) {
      delete mapping;
      return {};
    }
    mapping->pages.address = address;
    // Advice only: a kernel without it takes the pages as the decoder reaches them. Made on a thread
    // of its own, the pages stay ahead of the decoder, which fills them from the top more slowly than
    // they are made. Huge pages would fault faster still, but on these virtual machines the first
    // touch of cold huge pages stalls for 150 to 250 ms, far worse than the faults they save.
    try {
      mapping->pager = std::thread([address, length] { ::madvise(address, length, MADV_POPULATE_WRITE); });
    } catch (const std::system_error&) {
      ::madvise(address, length, MADV_POPULATE_WRITE);
    }
  }

  QImage image(static_cast<uchar*>(mapping->pages.address), width, height, bytesPerLine, format, Unmap, mapping);
  if (image.isNull()) Unmap(mapping);
  return image;
}

}  // namespace fw
