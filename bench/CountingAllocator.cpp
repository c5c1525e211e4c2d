/*
 * Replaces the program's global operator new and delete with versions over malloc and free that
 * keep running totals in shared atomics. The array and nothrow forms end in the same few bodies,
 * so a block is counted once whichever form is used. The functions in benchmemory read those
 * totals, restart the peak or switch the counting.
 */
#include "CountingAllocator.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> g_liveBytes{0};
std::atomic<long long> g_peakBytes{0};
std::atomic<long long> g_allocations{0};
std::atomic<bool> g_counting{true};

void Counted(void* p)
{
    if (!g_counting.load(std::memory_order_relaxed))
        return;
    // The usable size can exceed the size asked for; delete asks for the same figure, so no size
    // has to be stored with the block.
    const long long live = g_liveBytes += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_peakBytes.load();
    // A failed exchange reloads peak. With live 300 and peak 200, another thread storing 350 ends
    // the loop, and the higher peak stays.
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
    ++g_allocations;
}

}  // namespace

namespace benchmemory {

long long LiveBytes() { return g_liveBytes.load(); }
long long ResetPeak()
{
    const long long live = g_liveBytes.load();
    g_peakBytes = live;
    return live;
}
long long PeakBytes() { return g_peakBytes.load(); }
long long Allocations() { return g_allocations.load(); }
void SetCounting(bool on) { g_counting = on; }

}  // namespace benchmemory

void* operator new(size_t size)
{
    // malloc(0) may return null, which would look like exhausted memory here.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr)
        throw std::bad_alloc();
    Counted(p);
    return p;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p != nullptr)
        Counted(p);
    return p;
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept
{
    if (p == nullptr)
        return;
    // The size must be read before free, while the block is still valid.
    if (g_counting.load(std::memory_order_relaxed))
        g_liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { operator delete(p); }
