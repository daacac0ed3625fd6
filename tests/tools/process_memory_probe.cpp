// Starts the way the program's main does, then reports to process_memory_test what the
// allocators are like: the smallest gap between GLib small blocks of 32 bytes (32 when they come
// from GLib's slab allocator, more when each is a malloc block with its header), and how many
// malloc arenas exist after many threads allocated at the same time.
#include <glib.h>
#include <malloc.h>

#include <algorithm>
#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "framework/ProcessMemory.h"

namespace {

long SmallestSliceGap() {
  std::vector<char*> blocks;
  for (int i = 0; i < 256; ++i) blocks.push_back(static_cast<char*>(g_slice_alloc(32)));
  std::vector<char*> sorted = blocks;
  std::sort(sorted.begin(), sorted.end());
  long gap = -1;
  for (std::size_t i = 1; i < sorted.size(); ++i)
    if (gap < 0 || sorted[i] - sorted[i - 1] < gap) gap = long(sorted[i] - sorted[i - 1]);
  for (char* block : blocks) g_slice_free1(32, block);
  return gap;
}

int ArenasAfterManyThreads() {
  constexpr int kThreads = 48;
  std::barrier allAllocated(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&] {
      void* block = std::malloc(200);
      allAllocated.arrive_and_wait();
      std::free(block);
    });
  for (auto& thread : threads) thread.join();
  char* text = nullptr;
  std::size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  if (!out) return -1;
  malloc_info(0, out);
  std::fclose(out);
  int arenas = 0;
  for (const char* at = text; (at = std::strstr(at, "<heap nr=")); ++at) ++arenas;
  std::free(text);
  return arenas;
}

}  // namespace

int main() {
  fw::_RuntimeSetUpProcessMemory();
  std::printf("slice-gap %ld\n", SmallestSliceGap());
  std::printf("arenas %d\n", ArenasAfterManyThreads());
  return 0;
}
