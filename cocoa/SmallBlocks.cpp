#include "SmallBlocks.h"

#include <new>

namespace cocoa::blocks {
namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kSizes = kLargestKept / kStep;
// Enough for the bursts of one folder entry many times over; a thread that only frees what others
// made keeps no more than this many of a size.
constexpr std::size_t kMostKeptOfASize = 256;

std::size_t SizeClass(std::size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

struct FreeBlock {
  FreeBlock* next;
};

// Plain data, so that reaching it costs no check of whether it was made yet; the thread's
// releaser, armed with the first block kept, frees what is left when the thread ends.
struct KeptBlocks {
  FreeBlock* first[kSizes];
  std::size_t count[kSizes];
  bool armed;
  bool gone;  // the thread is ending: blocks go straight back to the general allocator
};

thread_local KeptBlocks tKeptBlocks{};

struct Releaser {
  void Arm() {}
  ~Releaser() {
    tKeptBlocks.gone = true;
    for (FreeBlock*& list : tKeptBlocks.first)
      while (FreeBlock* block = list) {
        list = block->next;
        ::operator delete(block);
      }
  }
};

thread_local Releaser tReleaser;

constexpr bool kChecked =
#if defined(__SANITIZE_ADDRESS__)
    true;
#else
    false;
#endif

}  // namespace

void* Take(std::size_t size) {
  if (size > kLargestKept) return ::operator new(size);
  const std::size_t sizeClass = SizeClass(size);
  if (!kChecked) {
    KeptBlocks& kept = tKeptBlocks;
    if (FreeBlock* block = kept.first[sizeClass]) {
      kept.first[sizeClass] = block->next;
      --kept.count[sizeClass];
      return block;
    }
  }
  // Always the whole size class: a block given back on another thread may serve any size of its class.
  return ::operator new((sizeClass + 1) * kStep);
}

void Give(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size <= kLargestKept && !kChecked && !tKeptBlocks.gone) {
    KeptBlocks& kept = tKeptBlocks;
    const std::size_t sizeClass = SizeClass(size);
    if (kept.count[sizeClass] < kMostKeptOfASize) {
      if (!kept.armed) {
        kept.armed = true;
        tReleaser.Arm();
      }
      kept.first[sizeClass] = new (block) FreeBlock{kept.first[sizeClass]};
      ++kept.count[sizeClass];
      return;
    }
  }
  ::operator delete(block);
}

}  // namespace cocoa::blocks
