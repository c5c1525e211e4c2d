#include "common/gui/ChangedRect.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace content {
namespace {

// The first of the pixels [from, to) in which the rows differ, or `to`.
int FirstDifference(const uint32_t* a, const uint32_t* b, int from, int to)
{
    int x = from;
#if defined(__SSE2__)
    for (; x + 4 <= to; x += 4) {
        const __m128i equal = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x)),
                                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x)));
        if (_mm_movemask_epi8(equal) != 0xFFFF)
            break;
    }
#endif
    while (x < to && a[x] == b[x])
        ++x;
    return x;
}

// The last of the pixels [from, to) in which the rows differ, or from - 1.
int LastDifference(const uint32_t* a, const uint32_t* b, int from, int to)
{
    int x = to;
#if defined(__SSE2__)
    for (; x - 4 >= from; x -= 4) {
        const __m128i equal = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x - 4)),
                                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x - 4)));
        if (_mm_movemask_epi8(equal) != 0xFFFF)
            break;
    }
#endif
    while (x > from && a[x - 1] == b[x - 1])
        --x;
    return x - 1;
}

}  // namespace

QRect ChangedRect(const QImage& before, const QImage& after)
{
    if (after.isNull())
        return {};
    if (before.isNull() || before.size() != after.size() || before.format() != after.format() ||
        before.depth() != 32)
        return after.rect();
    if (before.constBits() == after.constBits())
        return {};  // the same pixels
    const int width = after.width(), height = after.height();
    const size_t rowBytes = size_t(width) * 4;
    const auto row = [](const QImage& image, int y) { return reinterpret_cast<const uint32_t*>(image.constScanLine(y)); };
    const auto same = [&](int y) { return std::memcmp(row(before, y), row(after, y), rowBytes) == 0; };
    int top = 0;
    while (top < height && same(top))
        ++top;
    if (top == height)
        return {};
    int bottom = height - 1;
    while (same(bottom))
        --bottom;
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        // Only the pixels outside the columns found so far are looked at.
        const uint32_t* a = row(before, y);
        const uint32_t* b = row(after, y);
        const int x = FirstDifference(a, b, 0, left);
        if (x == width)
            continue;  // this row is unchanged
        left = std::min(left, x);
        right = std::max(right, LastDifference(a, b, std::max(right + 1, x), width));
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace content
