#include "platform/SmallObjectPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

using platform::SmallObjectPool;

namespace {

class SmallObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!SmallObjectPool::kPooling)
            GTEST_SKIP() << "built with AddressSanitizer: every block comes from the heap";
    }
};

}  // namespace

TEST_F(SmallObjectPoolTest, BlocksHoldTheirWholeSizeApartAndAreUsedAgain)
{
    // Sizes across classes, with the edges of a class and the largest pooled size.
    const size_t sizes[] = {1, 16, 17, 100, 784, 1352, SmallObjectPool::kLargest, SmallObjectPool::kLargest + 1};
    std::vector<std::pair<unsigned char*, size_t>> blocks;
    for (int round = 0; round < 300; ++round) {
        for (size_t size : sizes) {
            auto* block = static_cast<unsigned char*>(SmallObjectPool::Allocate(size));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
            std::memset(block, static_cast<int>(blocks.size() & 0xFF), size);
            blocks.emplace_back(block, size);
        }
    }
    // No block overlaps another: each still holds its own fill.
    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto [block, size] = blocks[i];
        for (size_t at = 0; at < size; ++at)
            ASSERT_EQ(block[at], static_cast<unsigned char>(i & 0xFF)) << "block " << i << " byte " << at;
    }

    // A freed block is the next one of its class; sizes of one class share blocks.
    void* freed = blocks.front().first;  // size 1: the first class
    SmallObjectPool::Free(freed, 1);
    void* other = SmallObjectPool::Allocate(17);
    EXPECT_NE(other, freed) << "17 bytes are of the next class";
    SmallObjectPool::Free(other, 17);
    EXPECT_EQ(SmallObjectPool::Allocate(16), freed);  // live again, freed below as size 1

    const size_t cached = SmallObjectPool::CachedOnThisThread(100);
    for (const auto& [block, size] : blocks)
        SmallObjectPool::Free(block, size);
    EXPECT_EQ(SmallObjectPool::CachedOnThisThread(100), cached + 300);
    EXPECT_EQ(SmallObjectPool::CachedOnThisThread(SmallObjectPool::kLargest + 1), 0u) << "larger sizes are the heap's";
}

TEST_F(SmallObjectPoolTest, BlocksFreedOnAnotherThreadAreUsedAgain)
{
    constexpr size_t kSize = 240;
    constexpr size_t kCount = 3 * SmallObjectPool::kMostCached;
    std::vector<void*> made;
    for (size_t i = 0; i < kCount; ++i)
        made.push_back(SmallObjectPool::Allocate(kSize));

    size_t keptByFreeingThread = 0;
    std::thread([&] {
        for (void* block : made)
            SmallObjectPool::Free(block, kSize);
        keptByFreeingThread = SmallObjectPool::CachedOnThisThread(kSize);
    }).join();
    EXPECT_LE(keptByFreeingThread, SmallObjectPool::kMostCached) << "a freeing thread gives the surplus back";

    // Once that thread has ended, everything it freed comes back here before any new
    // memory: none of it is lost.
    const std::set<void*> freed(made.begin(), made.end());
    const size_t ownCached = SmallObjectPool::CachedOnThisThread(kSize);
    std::vector<void*> again;
    size_t reused = 0;
    for (size_t i = 0; i < ownCached + kCount; ++i) {
        again.push_back(SmallObjectPool::Allocate(kSize));
        reused += freed.count(again.back());
    }
    EXPECT_EQ(reused, kCount);
    for (void* block : again)
        SmallObjectPool::Free(block, kSize);
}

namespace {

// Made before the thread's pool lists, so destroyed after them.
struct UsesThePoolAtThreadEnd {
    void* made = nullptr;
    ~UsesThePoolAtThreadEnd()
    {
        made = SmallObjectPool::Allocate(64);
        std::memset(made, 0x5A, 64);
        SmallObjectPool::Free(made, 64);
    }
};

}  // namespace

TEST_F(SmallObjectPoolTest, ObjectsMadeAndFreedAfterTheThreadsListsAreGoneLoseNothing)
{
    constexpr size_t kSize = 64;
    std::vector<void*> freedByThread;
    std::thread([&] {
        thread_local UsesThePoolAtThreadEnd last;
        (void)last.made;
        for (int i = 0; i < 100; ++i)
            freedByThread.push_back(SmallObjectPool::Allocate(kSize));
        for (void* block : freedByThread)
            SmallObjectPool::Free(block, kSize);
    }).join();

    // The blocks the thread kept went back when it ended; what its last object did
    // afterwards must not have taken them away again.
    const std::set<void*> freed(freedByThread.begin(), freedByThread.end());
    const size_t ownCached = SmallObjectPool::CachedOnThisThread(kSize);
    std::vector<void*> again;
    size_t reused = 0;
    for (size_t i = 0; i < ownCached + freedByThread.size() + 1; ++i) {
        again.push_back(SmallObjectPool::Allocate(kSize));
        reused += freed.count(again.back());
    }
    EXPECT_EQ(reused, freedByThread.size());
    for (void* block : again)
        SmallObjectPool::Free(block, kSize);
}
