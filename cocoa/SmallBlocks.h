#pragma once
// Memory for the platform's small objects that live for one message or one folder entry: string
// objects above all, several made and dropped for each entry of a big folder. Each thread keeps the
// blocks it gave back for the next objects of their size, which is less work than the general
// allocator's. Builds with AddressSanitizer use the general allocator, so that every object is checked.
#include <cstddef>
#include <memory>

namespace cocoa {
namespace blocks {

// The largest size kept; larger requests go to the general allocator.
inline constexpr std::size_t kLargestKept = 256;

// A block of at least `size` bytes, aligned for any standard type.
void* Take(std::size_t size);
// A block from Take, with the size it was taken for.
void Give(void* block, std::size_t size) noexcept;

}  // namespace blocks

// For std::allocate_shared: the object and its reference counts in one kept block.
template <typename T>
struct SmallBlockAllocator {
  using value_type = T;
  SmallBlockAllocator() = default;
  template <typename U>
  SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}  // NOLINT: rebinding, as allocators do

  T* allocate(std::size_t n) {
    static_assert(alignof(T) <= alignof(std::max_align_t));
    return static_cast<T*>(blocks::Take(n * sizeof(T)));
  }
  void deallocate(T* block, std::size_t n) noexcept { blocks::Give(block, n * sizeof(T)); }

  template <typename U>
  bool operator==(const SmallBlockAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace cocoa
