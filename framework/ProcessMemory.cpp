#include "ProcessMemory.h"

#include <glib.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace fw {
namespace {

bool UserChoseArenas() {
  if (std::getenv("MALLOC_ARENA_MAX")) return true;
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  return tunables && std::strstr(tunables, "arena_max");
}

// Runs before any library's own start-up code, so before GLib's first small block. The C library
// has not set up getenv yet, so the environment is read as the process received it.
void SmallBlocksFromMalloc(int, char**, char** environment) {
  for (char** entry = environment; entry && *entry; ++entry)
    if (std::strncmp(*entry, "G_SLICE=", 8) == 0) return;  // the user's own choice
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  g_slice_set_config(G_SLICE_CONFIG_ALWAYS_MALLOC, TRUE);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

[[gnu::section(".preinit_array"), gnu::used]] void (*const kBeforeLibraries)(int, char**, char**) = SmallBlocksFromMalloc;

}  // namespace

void _RuntimeSetUpProcessMemory() {
  if (!UserChoseArenas()) mallopt(M_ARENA_MAX, kMostMallocArenas);
}

}  // namespace fw
