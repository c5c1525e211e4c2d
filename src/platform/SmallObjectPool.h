#pragma once
// Blocks for small objects that are made and freed by the ten thousand, such as the
// items of a solution a load builds at once. The general heap spends far more on
// finding and splitting free space for each of them than the object costs to fill;
// here a block of a size class is one pop from the calling thread's own list.
//
// Every thread keeps a free list per size class (16-byte steps up to kLargest bytes)
// and takes no lock on its way; only refilling a list (a fresh chunk of blocks, or a
// batch of blocks other threads gave back) and giving back a long list lock. A block
// may be freed on any thread. Memory stays with the pool for the life of the process
// and is used again for the next objects of its size. Larger sizes go to the heap.
//
// A list knows its last block and the block above its older half, so that giving
// that half back is a few stores whatever its length: freeing a large load on a
// thread that made it costs one push per object, not a walk through memory just freed.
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
    // A thread keeps at most this many free blocks of a class; past that it gives the
    // older half back for the other threads (objects made on one thread and freed on
    // another), as one batch that a thread refilling its list takes whole.
    static constexpr size_t kMostCached = 4096;
    static constexpr size_t kHalf = kMostCached / 2;

    // A block of at least `size` bytes, aligned for any object; throws std::bad_alloc.
    static void* Allocate(size_t size)
    {
#ifndef PLATFORM_POOL_USES_HEAP
        // Inline while the thread's list of the class has a block: a load makes its
        // objects one after another, each right before it is filled.
        if (size <= kLargest && t_lists != nullptr) {
            FreeList& list = t_lists->classes[ClassOf(size)];
            if (FreeBlock* block = list.head) {
                list.head = block->next;
                --list.count;
                // The next block of the class will be written soon, and its link read:
                // fetch its lines now, so that a run of allocations (a file's objects,
                // each filled right after it is made) does not wait on one cache miss
                // after another.
                if (const auto* next = reinterpret_cast<const char*>(list.head)) {
                    // `size` is the object's, known where this is inlined: one
                    // prefetch per line, no loop left.
#pragma GCC unroll 32
                    for (size_t at = 0; at < size; at += 64)
                        __builtin_prefetch(next + at, 1);
                }
                return block;
            }
        }
#endif
        return AllocateOther(size);
    }
    // Gives back a block of Allocate(size), with the same size.
    static void Free(void* block, size_t size) noexcept
    {
#ifndef PLATFORM_POOL_USES_HEAP
        if (block != nullptr && size <= kLargest && t_lists != nullptr) {
            FreeList& list = t_lists->classes[ClassOf(size)];
            // The pushes that start a list or its newer half mark their block: those
            // and a full list go the long way.
            if (list.count - 1 < kMostCached - 1 && list.count != kHalf) {
                auto* freed = static_cast<FreeBlock*>(block);
                freed->next = list.head;
                list.head = freed;
                ++list.count;
                return;
            }
        }
#endif
        FreeOther(block, size);
    }

    // Blocks kept on the calling thread's free list of `size`'s class (for tests).
    static size_t CachedOnThisThread(size_t size);

    // The implementation's: the free lists of a thread, one per size class, and the
    // calling thread's lists while it has them (null before and after).
    struct FreeBlock {
        FreeBlock* next;
    };
    // `last` is the list's last block while it has one; `aboveHalf` the block that
    // kHalf blocks follow while the list holds more than kHalf. Pops take from the
    // head and pushes go onto it, so neither moves until the list shrinks to them.
    struct FreeList {
        FreeBlock* head = nullptr;
        size_t count = 0;
        FreeBlock* last = nullptr;
        FreeBlock* aboveHalf = nullptr;
    };
    struct FreeLists {
        FreeList classes[kLargest / kGranule];
    };
    static constinit thread_local FreeLists* t_lists;

private:
    static constexpr size_t ClassOf(size_t size) { return (size > 0 ? size - 1 : 0) / kGranule; }

    // Everything but a pop from or a push onto a list that is there: a list to fill
    // or to give back, the heap's sizes, a thread whose lists are gone.
    static void* AllocateOther(size_t size);
    static void FreeOther(void* block, size_t size) noexcept;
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
