#pragma once
// How the process's memory allocators are set up. Bursts of sounds make and end dozens of
// short-lived threads; without this, the memory they used stays with the process once they are
// gone.
//
// Linking this file into an executable also makes GLib take its small blocks from malloc, unless
// the user set G_SLICE: GLib 2.74 otherwise keeps the blocks freed on each thread in caches of its
// own that are never handed back to malloc (GLib does this by itself from 2.76 on). GLib fixes the
// choice when it loads, before main, so it is made earlier still, before any library starts.

namespace fw {

// At most this many malloc arenas. glibc gives each new thread an arena of its own while there
// are fewer than eight per core, and never gives one back: every sound thread that ever ran would
// keep its arena's pages.
inline constexpr int kMostMallocArenas = 8;

// Called first thing in main, before any thread starts: caps the malloc arenas, unless the user
// set MALLOC_ARENA_MAX or a glibc.malloc.arena_max tunable.
void _RuntimeSetUpProcessMemory();

}  // namespace fw
