#pragma once
// How the process's memory allocators are set up, before anything else runs. Bursts of sounds
// make and end dozens of short-lived threads; without this, the memory they used stays with the
// process once they are gone.

namespace fw {

// At most this many malloc arenas. glibc gives each new thread that meets a busy arena an arena of
// its own, up to eight per core, and never gives one back: every sound thread that ever ran
// would keep its arena's pages.
inline constexpr int kMostMallocArenas = 8;

// Called first thing in main, with main's own argv, before any thread starts. Caps the malloc
// arenas (unless the user set MALLOC_ARENA_MAX or a glibc tunable), and, where the user has not
// set G_SLICE, starts the program again in place (same process, same arguments) with GLib's
// small-block allocator switched to plain malloc: GLib reads that setting once, before main, and
// its own allocator keeps per-thread caches of blocks that are never handed back to malloc.
// (GLib does this by itself from 2.76 on.) The restarted program removes the setting from its
// environment again, so that the programs it starts do not inherit it. Answers only when no
// restart was made or it failed.
void _RuntimeSetUpProcessMemory(char** argv);

}  // namespace fw
