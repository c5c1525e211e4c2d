#pragma once
// Large buffers that a load fills at once (a whole file, its decoded text): asking
// for huge pages before the first write lets the system map them in 2 MB steps
// instead of faulting every 4 KB page in on its own, which costs a large file's
// load more than its reading.

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>

namespace platform {

// Advises huge pages for the whole 2 MB steps inside [data, data + bytes); does
// nothing for buffers below 4 MB or where the system does not offer them.
inline void AdviseHugePages(const void* data, size_t bytes)
{
    constexpr uintptr_t kHuge = uintptr_t{2} << 20;
    if (bytes < 2 * kHuge)
        return;
    const auto begin = (reinterpret_cast<uintptr_t>(data) + kHuge - 1) & ~(kHuge - 1);
    const auto end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kHuge - 1);
#ifdef MADV_HUGEPAGE
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

}  // namespace platform
