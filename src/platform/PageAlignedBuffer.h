#pragma once
// A byte buffer that starts on a page. The kernel copies a file's pages into such a
// buffer several times faster than into one a few bytes past a page start, which is
// where the heap hands out large blocks; a reader whose destination keeps the file's
// page offsets (buffer offset and file offset equal modulo a page) gets that speed on
// every read.

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace platform {

class PageAlignedBuffer {
public:
    static constexpr size_t kPage = 4096;

    PageAlignedBuffer() = default;
    explicit PageAlignedBuffer(size_t bytes) { Grow(bytes); }

    char* data() { return m_data.get(); }
    const char* data() const { return m_data.get(); }
    size_t size() const { return m_size; }

    // At least `bytes` long (rounded up to whole pages), keeping the first `keep`
    // bytes; throws std::bad_alloc.
    void Grow(size_t bytes, size_t keep = 0)
    {
        if (bytes <= m_size)
            return;
        const size_t rounded = (bytes + kPage - 1) / kPage * kPage;
        Storage grown(static_cast<char*>(std::aligned_alloc(kPage, rounded)));
        if (!grown)
            throw std::bad_alloc();
        if (keep > 0)
            std::memcpy(grown.get(), m_data.get(), keep < m_size ? keep : m_size);
        m_data = std::move(grown);
        m_size = rounded;
    }

private:
    struct Free {
        void operator()(char* data) const { std::free(data); }
    };
    using Storage = std::unique_ptr<char, Free>;
    Storage m_data;
    size_t m_size = 0;
};

}  // namespace platform
