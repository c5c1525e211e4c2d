#include "platform/SmallObjectPool.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST_F(SmallObjectPoolTest, GivingBackTheOlderHalfKeepsEveryBlockReusableAndTheThreadsListBounded)
{
    // Frees of a large load on the thread that made it, in rounds that cross the
    // list's half and full marks from either side: the list never holds more than a
    // thread keeps, the half given back goes back whole, and no block is lost,
    // handed out twice or cut off from the rest.
    constexpr size_t kSize = 48;
    constexpr size_t kMost = SmallObjectPool::kMostCached;
    constexpr size_t kCount = 5 * kMost + 7;
    std::thread([&] {
        std::vector<unsigned char*> made;
        for (size_t i = 0; i < kCount; ++i)
            made.push_back(static_cast<unsigned char*>(SmallObjectPool::Allocate(kSize)));
        const std::set<unsigned char*> first(made.begin(), made.end());
        ASSERT_EQ(first.size(), kCount);
        const size_t leftOfLastChunk = SmallObjectPool::CachedOnThisThread(kSize);

        // Free counts that stop just before, on and after each mark; then allocate
        // some again, so the next round starts from a list cut in another place.
        const size_t rounds[][2] = {{kMost / 2, 0},     {1, 1},         {kMost / 2, kMost / 2 - 1},
                                    {kMost + 1, kMost}, {kMost + 2, 3}, {kCount, kCount}};
        std::vector<unsigned char*> live = made;
        for (const auto& [frees, allocations] : rounds) {
            for (size_t i = 0; i < frees && !live.empty(); ++i) {
                SmallObjectPool::Free(live.back(), kSize);
                live.pop_back();
                ASSERT_LE(SmallObjectPool::CachedOnThisThread(kSize), kMost) << "after " << frees << " frees";
            }
            for (size_t i = 0; i < allocations; ++i)
                live.push_back(static_cast<unsigned char*>(SmallObjectPool::Allocate(kSize)));
        }
        for (unsigned char* block : live)
            SmallObjectPool::Free(block, kSize);
        const size_t cached = SmallObjectPool::CachedOnThisThread(kSize);
        ASSERT_GT(cached, kMost / 2) << "the half kept after the last cut";
        ASSERT_LE(cached, kMost);

        // Every block comes back, from this thread's list and the halves it gave
        // back, before the pool makes new ones: none twice, each holding its own fill.
        std::vector<unsigned char*> again;
        for (size_t i = 0; i < kCount + leftOfLastChunk; ++i) {
            again.push_back(static_cast<unsigned char*>(SmallObjectPool::Allocate(kSize)));
            std::memset(again.back(), static_cast<int>(i & 0xFF), kSize);
        }
        const std::set<unsigned char*> reused(again.begin(), again.end());
        EXPECT_EQ(reused.size(), again.size()) << "a block was handed out twice";
        EXPECT_TRUE(std::includes(reused.begin(), reused.end(), first.begin(), first.end()))
            << "blocks freed were lost: new ones were made while they should have been free";
        for (size_t i = 0; i < again.size(); ++i)
            for (size_t at = 0; at < kSize; ++at)
                ASSERT_EQ(again[i][at], static_cast<unsigned char>(i & 0xFF)) << "block " << i << " byte " << at;
        for (unsigned char* block : again)
            SmallObjectPool::Free(block, kSize);
    }).join();
}

TEST_F(SmallObjectPoolTest, MoreBlocksThanOneReservationHoldsStayApart)
{
    // 48 MB of blocks of two sizes, made in turn on one thread: more than the pool
    // takes from the system at once, so the blocks come from several reservations and
    // from chunks cut at their ends. Each block keeps a fill of its own.
    const size_t sizes[] = {SmallObjectPool::kLargest, 176};
    std::vector<std::pair<uint32_t*, size_t>> blocks;
    size_t bytes = 0;
    for (uint32_t n = 0; bytes < 48u * 1024 * 1024; ++n) {
        const size_t size = sizes[n % 2];
        auto* block = static_cast<uint32_t*>(SmallObjectPool::Allocate(size));
        std::fill(block, block + size / sizeof(uint32_t), n);
        blocks.emplace_back(block, size);
        bytes += size;
    }
    for (uint32_t n = 0; n < blocks.size(); ++n) {
        const auto [block, size] = blocks[n];
        ASSERT_EQ(std::count(block, block + size / sizeof(uint32_t), n), static_cast<long>(size / sizeof(uint32_t)))
            << "block " << n << " of " << size << " bytes";
    }
    for (const auto& [block, size] : blocks)
        SmallObjectPool::Free(block, size);
}
