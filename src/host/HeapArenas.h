#pragma once
// The number of heaps (arenas) the C library's allocator may keep. Without a limit
// it gives every new thread a heap of its own, up to eight per processor; a player
// that runs for days starts short-lived worker threads for its items, whose blocks
// are freed on other threads, and the heaps then hold ever more free memory that
// none of them gives back. One heap for the whole process keeps the resident set
// flat; the players' threads allocate little enough to share it.

namespace host {

inline constexpr int kHeapArenas = 1;

// Caps the heaps at kHeapArenas unless MALLOC_ARENA_MAX in the environment chose a
// number; false when the allocator refused. Call first thing in main, before any
// thread starts.
bool CapHeapArenas();

}  // namespace host
