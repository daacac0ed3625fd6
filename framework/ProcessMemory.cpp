#include "ProcessMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace fw {
namespace {

// Tells the restarted program that G_SLICE is its own and not the user's.
constexpr const char* kRestartedMark = "WENDLEBROOK_G_SLICE_SET";

bool UserChoseArenas() {
  if (std::getenv("MALLOC_ARENA_MAX")) return true;
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  return tunables && std::strstr(tunables, "arena_max");
}

}  // namespace

void _RuntimeSetUpProcessMemory(char** argv) {
  if (!UserChoseArenas()) mallopt(M_ARENA_MAX, kMostMallocArenas);
  if (std::getenv(kRestartedMark)) {
    unsetenv(kRestartedMark);
    unsetenv("G_SLICE");
    return;
  }
  if (std::getenv("G_SLICE") || !argv || !argv[0]) return;
  setenv("G_SLICE", "always-malloc", 1);
  setenv(kRestartedMark, "1", 1);
  ::execv("/proc/self/exe", argv);
  // No restart (no /proc, say): the program runs on with GLib's own allocator.
  unsetenv(kRestartedMark);
  unsetenv("G_SLICE");
}

}  // namespace fw
