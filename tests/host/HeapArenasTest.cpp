// The host's cap on the allocator's heaps: threads started after it share the heaps
// that exist instead of each getting a new one. CTest runs every test in a process
// of its own, so no earlier thread has left heaps behind.
#include "host/HeapArenas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <malloc.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// The sanitizers bring allocators of their own, without the C library's heaps.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kLibraryAllocator = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kLibraryAllocator = false;
#else
constexpr bool kLibraryAllocator = true;
#endif
#else
constexpr bool kLibraryAllocator = true;
#endif

// The number of heaps the allocator reports.
int Heaps()
{
    char* text = nullptr;
    size_t size = 0;
    std::FILE* stream = open_memstream(&text, &size);
    if (!stream)
        return -1;
    malloc_info(0, stream);
    std::fclose(stream);
    int count = 0;
    for (const char* at = text; (at = std::strstr(at, "<heap nr=")) != nullptr; at += 9)
        ++count;
    std::free(text);
    return count;
}

TEST(HeapArenas, ThreadsStartedAfterTheCapShareTheHeaps)
{
    if (!kLibraryAllocator)
        GTEST_SKIP() << "built with a sanitizer's allocator";
    ASSERT_EQ(std::getenv("MALLOC_ARENA_MAX"), nullptr) << "the environment chose the number";
    ASSERT_TRUE(host::CapHeapArenas());
    const int before = Heaps();
    ASSERT_GE(before, 1);
    constexpr int kThreads = 6;
    std::latch allocated(kThreads);
    std::latch counted(1);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&allocated, &counted] {
            // Frame-sized, as an item's worker thread allocates them.
            std::vector<char> block(1 << 20, 'x');
            allocated.count_down();
            counted.wait();  // all threads live at once
        });
    allocated.wait();
    const int during = Heaps();
    counted.count_down();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_LE(during, std::max(before, host::kHeapArenas)) << "heaps before the threads: " << before;
}

}  // namespace
