#include "platform/SmallObjectPool.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace platform {

namespace {

constexpr size_t kClasses = SmallObjectPool::kLargest / SmallObjectPool::kGranule;
constexpr size_t kChunkBytes = 64 * 1024;
constexpr size_t kMostCached = SmallObjectPool::kMostCached;

using FreeBlock = SmallObjectPool::FreeBlock;
using BlockList = SmallObjectPool::FreeList;

void Push(BlockList& list, FreeBlock* block)
{
    block->next = list.head;
    list.head = block;
    ++list.count;
}

FreeBlock* Pop(BlockList& list)
{
    FreeBlock* block = list.head;
    list.head = block->next;
    --list.count;
    return block;
}

// Moves the whole of `other` in front of `list`.
void Splice(BlockList& list, BlockList& other)
{
    if (other.head == nullptr)
        return;
    FreeBlock* last = other.head;
    while (last->next != nullptr)
        last = last->next;
    last->next = list.head;
    list.head = other.head;
    list.count += other.count;
    other = BlockList();
}

// [[maybe_unused]]: when the pool hands every block to the heap (the sanitizer builds)
// nothing asks for a block's size.
[[maybe_unused]] size_t BlockBytes(size_t sizeClass) { return (sizeClass + 1) * SmallObjectPool::kGranule; }

// What all threads share: the chunks (kept for the life of the process, so that an
// object freed during shutdown still finds its pool) and the blocks given back.
class SharedPool {
public:
    static SharedPool& Instance()
    {
        static SharedPool* const pool = new SharedPool;  // never destroyed, see above
        return *pool;
    }

    // Fills `list` (empty) with blocks of `sizeClass`.
    void Refill(size_t sizeClass, BlockList& list)
    {
        const std::lock_guard lock(m_mutex);
        BlockList& spare = m_spare[sizeClass];
        if (spare.head != nullptr) {
            list = spare;
            spare = BlockList();
            return;
        }
        const size_t blockBytes = BlockBytes(sizeClass);
        const size_t blocks = std::max<size_t>(kChunkBytes / blockBytes, 8);
        m_chunks.reserve(m_chunks.size() + 1);
        auto* chunk = static_cast<unsigned char*>(::operator new(blocks * blockBytes));
        m_chunks.push_back(chunk);
        for (size_t i = blocks; i-- > 0;)
            Push(list, reinterpret_cast<FreeBlock*>(chunk + i * blockBytes));
    }

    void GiveBack(size_t sizeClass, BlockList& list) noexcept
    {
        const std::lock_guard lock(m_mutex);
        Splice(m_spare[sizeClass], list);
    }

    void GiveBack(size_t sizeClass, FreeBlock* block) noexcept
    {
        const std::lock_guard lock(m_mutex);
        Push(m_spare[sizeClass], block);
    }

private:
    std::mutex m_mutex;
    std::array<BlockList, kClasses> m_spare{};
    std::vector<unsigned char*> m_chunks;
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
        for (size_t c = 0; c < kClasses; ++c)
            SharedPool::Instance().GiveBack(c, m_lists.classes[c]);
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

    void Put(size_t sizeClass, FreeBlock* block) noexcept
    {
        BlockList& list = m_lists.classes[sizeClass];
        Push(list, block);
        if (list.count > kMostCached) {
            BlockList surplus;
            while (list.count > kMostCached / 2)
                Push(surplus, Pop(list));
            SharedPool::Instance().GiveBack(sizeClass, surplus);
        }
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
