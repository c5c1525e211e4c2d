#pragma once
// The frames one renderer hands to its window, reused: a frame comes back to the
// pool as soon as the window lets it go, so that a playing item does not make a
// frame per step on its worker thread (which the window's thread then frees: over
// hours that pattern spreads the heap over the allocator's per-thread arenas).
// Used by one thread at a time; the window only drops its reference.

#include <QImage>
#include <QSize>

#include <array>
#include <cstddef>

class FramePool {
public:
    static constexpr size_t kFrames = 3;

    // A frame of the size and format that no one else holds (its pixels are those
    // it had). A pool asked for another size or format lets its frames go first.
    // When every frame is still held, one of them is replaced by a new one.
    QImage& Take(QSize size, QImage::Format format);
    // Lets every frame go.
    void Clear();

private:
    std::array<QImage, kFrames> m_frames;
    size_t m_next = 0;
    QSize m_size;
    QImage::Format m_format = QImage::Format_Invalid;
};

// Lets the pool's frames go at the end of a scope (a renderer's play on its thread).
class FramePoolRelease {
public:
    explicit FramePoolRelease(FramePool& pool) : m_pool(pool) {}
    ~FramePoolRelease() { m_pool.Clear(); }
    FramePoolRelease(const FramePoolRelease&) = delete;
    FramePoolRelease& operator=(const FramePoolRelease&) = delete;

private:
    FramePool& m_pool;
};
