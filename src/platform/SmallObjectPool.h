#pragma once
// Blocks for small objects that are made and freed by the ten thousand, such as the
// items of a solution a load builds at once. The general heap spends far more on
// finding and splitting free space for each of them than the object costs to fill;
// here a block of a size class is one pop from the calling thread's own list.
//
// Every thread keeps a free list per size class (16-byte steps up to kLargest bytes)
// and takes no lock on its way; only refilling a list (a fresh chunk of blocks, or
// the blocks other threads gave back) and giving back a long list lock. A block may
// be freed on any thread. Memory stays with the pool for the life of the process and
// is used again for the next objects of its size. Larger sizes go to the heap.
//
// Under AddressSanitizer every block comes from the heap, so that a use after free
// is still caught.

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_POOL_USES_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLATFORM_POOL_USES_HEAP 1
#endif
#endif

namespace platform {

class SmallObjectPool {
public:
#ifdef PLATFORM_POOL_USES_HEAP
    static constexpr bool kPooling = false;
#else
    static constexpr bool kPooling = true;
#endif
    static constexpr size_t kGranule = 16;
    static constexpr size_t kLargest = 2048;
    // A thread keeps at most this many free blocks of a class; it gives the surplus
    // back for the other threads (objects made on one thread and freed on another).
    static constexpr size_t kMostCached = 4096;

    // A block of at least `size` bytes, aligned for any object; throws std::bad_alloc.
    static void* Allocate(size_t size);
    // Gives back a block of Allocate(size), with the same size.
    static void Free(void* block, size_t size) noexcept;

    // Blocks kept on the calling thread's free list of `size`'s class (for tests).
    static size_t CachedOnThisThread(size_t size);
};

// Derive a class from this to make and free its objects from the pool (the size
// passed on delete is that of the object's own class, so a base needs a virtual
// destructor).
class PooledObject {
public:
    static void* operator new(size_t size) { return SmallObjectPool::Allocate(size); }
    static void operator delete(void* block, size_t size) noexcept { SmallObjectPool::Free(block, size); }
};

}  // namespace platform
