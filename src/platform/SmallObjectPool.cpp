#include "platform/SmallObjectPool.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>
#include <vector>

#include <sys/mman.h>

namespace platform {

namespace {

constexpr size_t kClasses = SmallObjectPool::kLargest / SmallObjectPool::kGranule;
constexpr size_t kChunkBytes = 64 * 1024;
constexpr size_t kReservationBytes = 32 * 1024 * 1024;
constexpr size_t kPopulateBytes = 1024 * 1024;
constexpr size_t kMostCached = SmallObjectPool::kMostCached;
constexpr size_t kHalf = SmallObjectPool::kHalf;

using FreeBlock = SmallObjectPool::FreeBlock;
using BlockList = SmallObjectPool::FreeList;

// Pushes `block` onto `list`, marking the list's last block and the block above its
// older half as they come (the inline push of the header leaves those two to here).
void Push(BlockList& list, FreeBlock* block)
{
    block->next = list.head;
    if (list.count == 0)
        list.last = block;
    list.head = block;
    if (++list.count == kHalf + 1)
        list.aboveHalf = block;
}

FreeBlock* Pop(BlockList& list)
{
    FreeBlock* block = list.head;
    list.head = block->next;
    --list.count;
    return block;
}

// Cuts the older kHalf blocks off a list one push past full and returns them; what
// stays is the newer half and the block pushed last, so its head is above that half.
BlockList CutOlderHalf(BlockList& list)
{
    BlockList older;
    older.head = list.aboveHalf->next;
    older.last = list.last;
    older.count = kHalf;
    list.aboveHalf->next = nullptr;
    list.last = list.aboveHalf;
    list.count -= kHalf;
    list.aboveHalf = list.head;
    return older;
}

// Marks the block above the older half of a list that was joined or cut in the middle
// (only when the heap had no room for a batch): a walk, on that rare road only. A
// list longer than a thread keeps gets its mark when a list is cut from it.
void MarkHalf(BlockList& list)
{
    list.aboveHalf = nullptr;
    if (list.count <= kHalf || list.count > kMostCached)
        return;
    FreeBlock* block = list.head;
    for (size_t above = list.count - kHalf - 1; above > 0; --above)
        block = block->next;
    list.aboveHalf = block;
}

// Takes the first `count` blocks of `from` (which holds more) as a list of their own.
BlockList TakeFront(BlockList& from, size_t count)
{
    BlockList front;
    front.head = from.head;
    front.count = count;
    FreeBlock* last = from.head;
    for (size_t i = 1; i < count; ++i)
        last = last->next;
    front.last = last;
    from.head = last->next;
    from.count -= count;
    last->next = nullptr;
    return front;
}

// Puts `list` in front of `onto`, by their last blocks.
void Splice(BlockList& onto, const BlockList& list)
{
    if (list.count == 0)
        return;
    list.last->next = onto.head;
    if (onto.count == 0)
        onto.last = list.last;
    onto.head = list.head;
    onto.count += list.count;
}

// [[maybe_unused]]: when the pool hands every block to the heap (the sanitizer builds)
// nothing asks for a block's size.
[[maybe_unused]] size_t BlockBytes(size_t sizeClass) { return (sizeClass + 1) * SmallObjectPool::kGranule; }

// What all threads share: the chunks (kept for the life of the process, so that an
// object freed during shutdown still finds its pool) and the batches of blocks given
// back, each taken whole by the next thread that runs out.
class SharedPool {
public:
    static SharedPool& Instance()
    {
        static SharedPool* const pool = new SharedPool;  // never destroyed, see above
        return *pool;
    }

    SharedPool()
    {
        // Room for the first batches, so that a give-back finds a place without
        // asking the heap (and, when the heap says no, one to join).
        for (auto& batches : m_batches)
            batches.reserve(8);
    }

    // Fills `list` (empty) with blocks of `sizeClass`.
    void Refill(size_t sizeClass, BlockList& list)
    {
        const std::lock_guard lock(m_mutex);
        std::vector<BlockList>& batches = m_batches[sizeClass];
        if (!batches.empty()) {
            BlockList& batch = batches.back();
            if (batch.count <= kMostCached) {
                list = batch;
                batches.pop_back();
                return;
            }
            // Batches joined when the heap had no room for one more: a list's worth.
            list = TakeFront(batch, kMostCached);
            MarkHalf(list);
            MarkHalf(batch);
            return;
        }
        const size_t blockBytes = BlockBytes(sizeClass);
        const size_t blocks = std::min(std::max<size_t>(kChunkBytes / blockBytes, 8), kMostCached);
        unsigned char* const chunk = NewChunk(blocks * blockBytes);
        for (size_t i = blocks; i-- > 0;)
            Push(list, reinterpret_cast<FreeBlock*>(chunk + i * blockBytes));
    }

    void GiveBack(size_t sizeClass, const BlockList& list) noexcept
    {
        if (list.count == 0)
            return;
        const std::lock_guard lock(m_mutex);
        std::vector<BlockList>& batches = m_batches[sizeClass];
        if (!Append(batches, list)) {
            Splice(batches.back(), list);
            MarkHalf(batches.back());
        }
    }

    void GiveBack(size_t sizeClass, FreeBlock* block) noexcept
    {
        const std::lock_guard lock(m_mutex);
        std::vector<BlockList>& batches = m_batches[sizeClass];
        if (batches.empty() || batches.back().count >= kMostCached) {
            BlockList single;
            Push(single, block);
            if (Append(batches, single))
                return;
        }
        Push(batches.back(), block);
    }

private:
    // A chunk of `bytes` (at most kChunkBytes, a multiple of the granule), cut from the
    // current reservation; throws std::bad_alloc.
    unsigned char* NewChunk(size_t bytes)
    {
        if (m_reservationLeft < bytes)
            Reserve();
        unsigned char* const chunk = m_reservationNext;
        m_reservationNext += bytes;
        m_reservationLeft -= bytes;
        if (m_reservationNext > m_populatedEnd) {
            const size_t step = std::min<size_t>(kPopulateBytes, static_cast<size_t>(m_reservationEnd - m_populatedEnd));
            if (m_mapped)
                ::madvise(m_populatedEnd, step, MADV_POPULATE_WRITE);  // advice only: fine to fail
            m_populatedEnd += step;
        }
        return chunk;
    }

    // A new reservation of kReservationBytes. Its pages are taken only as chunks are
    // cut from it, kPopulateBytes at a time in one call: a large load's chunks (a new
    // process's first open of a large solution) then cost a few calls rather than a
    // fault for each 4 KB page. Not advised for huge pages: on a machine short of free
    // memory the kernel then compacts memory inside the fault, and a first open took
    // 100 to 200 ms instead of 40 in half the runs. Where the kernel gives no mapping,
    // a reservation from the heap.
    void Reserve()
    {
        m_chunks.reserve(m_chunks.size() + 1);
        void* const mapped = ::mmap(nullptr, kReservationBytes, PROT_READ | PROT_WRITE,
                                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        m_mapped = mapped != MAP_FAILED;
        auto* const start = static_cast<unsigned char*>(m_mapped ? mapped : ::operator new(kReservationBytes));
        m_chunks.push_back(start);
        m_reservationNext = start;
        m_reservationLeft = kReservationBytes;
        m_reservationEnd = start + kReservationBytes;
        m_populatedEnd = start;
    }

    // Adds a batch unless the heap has no room for it (never on an empty list, which
    // keeps its reserved room).
    static bool Append(std::vector<BlockList>& batches, const BlockList& list) noexcept
    {
        try {
            batches.push_back(list);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    std::mutex m_mutex;
    std::array<std::vector<BlockList>, kClasses> m_batches;
    std::vector<unsigned char*> m_chunks;  // the reservations
    unsigned char* m_reservationNext = nullptr;
    size_t m_reservationLeft = 0;
    unsigned char* m_reservationEnd = nullptr;
    unsigned char* m_populatedEnd = nullptr;
    bool m_mapped = false;
};

// The calling thread's free lists; at the thread's end they go back to the shared pool.
// While they live, SmallObjectPool::t_lists points at them for the inline pops and pushes.
class ThreadLists {
public:
    ThreadLists()
    {
        t_state = State::Alive;
        SmallObjectPool::t_lists = &m_lists;
    }
    ~ThreadLists()
    {
        SmallObjectPool::t_lists = nullptr;
        t_state = State::Gone;
        for (size_t c = 0; c < kClasses; ++c) {
            SharedPool::Instance().GiveBack(c, m_lists.classes[c]);
            m_lists.classes[c] = BlockList();
        }
    }

    // Gone once the thread's lists have been given back (objects freed by other
    // thread-local objects' destructors after them).
    enum class State : unsigned char { NotYet, Alive, Gone };
    static State Current() { return t_state; }

    void* Take(size_t sizeClass)
    {
        BlockList& list = m_lists.classes[sizeClass];
        if (list.head == nullptr)
            SharedPool::Instance().Refill(sizeClass, list);
        return Pop(list);
    }

    // The pushes the inline path leaves: onto an empty list, the one above the older
    // half, and one past full, which gives that older half back.
    void Put(size_t sizeClass, FreeBlock* block) noexcept
    {
        BlockList& list = m_lists.classes[sizeClass];
        Push(list, block);
        if (list.count > kMostCached)
            SharedPool::Instance().GiveBack(sizeClass, CutOlderHalf(list));
    }

    size_t Cached(size_t sizeClass) const { return m_lists.classes[sizeClass].count; }

private:
    static thread_local State t_state;
    SmallObjectPool::FreeLists m_lists{};
};

thread_local ThreadLists::State ThreadLists::t_state = ThreadLists::State::NotYet;

[[maybe_unused]] ThreadLists& ThisThread()
{
    thread_local ThreadLists lists;
    return lists;
}

}  // namespace

constinit thread_local SmallObjectPool::FreeLists* SmallObjectPool::t_lists = nullptr;

#ifdef PLATFORM_POOL_USES_HEAP

void* SmallObjectPool::AllocateOther(size_t size) { return ::operator new(size); }
void SmallObjectPool::FreeOther(void* block, size_t size) noexcept { ::operator delete(block, size); }
size_t SmallObjectPool::CachedOnThisThread(size_t) { return 0; }

#else

void* SmallObjectPool::AllocateOther(size_t size)
{
    if (size > kLargest)
        return ::operator new(size);
    const size_t sizeClass = ClassOf(size);
    if (ThreadLists::Current() == ThreadLists::State::Gone)
        return ::operator new(BlockBytes(sizeClass));  // a whole block: it may join the pool when freed
    return ThisThread().Take(sizeClass);
}

void SmallObjectPool::FreeOther(void* block, size_t size) noexcept
{
    if (block == nullptr)
        return;
    if (size > kLargest) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    if (ThreadLists::Current() != ThreadLists::State::Gone)
        ThisThread().Put(ClassOf(size), freed);
    else
        SharedPool::Instance().GiveBack(ClassOf(size), freed);
}

size_t SmallObjectPool::CachedOnThisThread(size_t size)
{
    return size > kLargest ? 0 : ThisThread().Cached(ClassOf(size));
}

#endif

}  // namespace platform
