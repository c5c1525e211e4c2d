#include "Annodel/effects/EffectCanvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// A piece clipped to both images: its width or height is 0 or less when nothing of it
// is left.
BlitRect Clipped(const QImage& target, const QImage& source, BlitRect piece)
{
    int &x = piece.x, &y = piece.y, &srcX = piece.srcX, &srcY = piece.srcY, &width = piece.width, &height = piece.height;
    if (srcX < 0) { x -= srcX; width += srcX; srcX = 0; }
    if (srcY < 0) { y -= srcY; height += srcY; srcY = 0; }
    if (x < 0) { srcX -= x; width += x; x = 0; }
    if (y < 0) { srcY -= y; height += y; y = 0; }
    width = std::min({width, source.width() - srcX, target.width() - x});
    height = std::min({height, source.height() - srcY, target.height() - y});
    return piece;
}

// A same-size block copy, row by row: the frame and the pages share one pixel format,
// so a piece is plain memory. Pieces are clipped to both images.
void CopyBlock(QImage& target, const QImage& source, int x, int y, int srcX, int srcY, int width, int height)
{
    const BlitRect piece = Clipped(target, source, Piece(srcX, srcY, x, y, width, height));
    x = piece.x, y = piece.y, srcX = piece.srcX, srcY = piece.srcY, width = piece.width, height = piece.height;
    if (width <= 0 || height <= 0)
        return;
    const size_t bytes = size_t(width) * 4;
    const qsizetype toStride = target.bytesPerLine(), fromStride = source.bytesPerLine();
    uchar* to = target.bits() + size_t(y) * size_t(toStride) + size_t(x) * 4;
    const uchar* from = source.constBits() + size_t(srcY) * size_t(fromStride) + size_t(srcX) * 4;
    // A block narrower than the images starts a stream of its own on every row: the
    // next row's first lines are fetched while this one is copied (see Split).
    const bool narrow = width < target.width() || width < source.width();
    for (int row = 0; row < height; ++row) {
        if (narrow && row + 1 < height) {
            __builtin_prefetch(to + toStride, 1);
            __builtin_prefetch(from + fromStride);
        }
        std::memcpy(to, from, bytes);
        to += toStride;
        from += fromStride;
    }
}

// One pixel value over [out, end), four pixels a store where the processor has SSE2
// (the plain loop stores one at a time).
void FillPixels(uint32_t* out, uint32_t* end, uint32_t pixel)
{
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(int(pixel));
    for (; out + 4 <= end; out += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), four);
#endif
    for (; out < end; ++out)
        *out = pixel;
}

// Every channel of a premultiplied pixel times alpha / 255.
inline uint32_t ByteMul(uint32_t pixel, uint32_t alpha)
{
    uint32_t rb = (pixel & 0xff00ffu) * alpha + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
    uint32_t ag = ((pixel >> 8) & 0xff00ffu) * alpha + 0x800080u;
    ag = (ag + ((ag >> 8) & 0xff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

#if defined(__GNUC__) && defined(__x86_64__)
#define EFFECT_AVX2 1
// Eight pixels at a time on processors with AVX2.
__attribute__((target("avx2"))) int BlendRowWide(uint32_t* out, const uint32_t* in, int width, uint32_t alpha,
                                                 uint32_t topUp)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i factor = _mm256_set1_epi16(short(alpha));
    const __m256i half = _mm256_set1_epi16(0x80);
    const __m256i top = _mm256_set1_epi32(int(topUp));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
        __m256i low = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(pixels, zero), factor), half);
        __m256i high = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(pixels, zero), factor), half);
        low = _mm256_srli_epi16(_mm256_add_epi16(low, _mm256_srli_epi16(low, 8)), 8);
        high = _mm256_srli_epi16(_mm256_add_epi16(high, _mm256_srli_epi16(high, 8)), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_add_epi32(_mm256_packus_epi16(low, high), top));
    }
    return x;
}
#endif

// One row of the fade, four pixels at a time where the processor has SSE2.
void BlendRow(uint32_t* out, const uint32_t* in, int width, uint32_t alpha, uint32_t topUp)
{
    int x = 0;
#ifdef EFFECT_AVX2
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide)
        x = BlendRowWide(out, in, width, alpha, topUp);
#endif
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i factor = _mm_set1_epi16(short(alpha));
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i top = _mm_set1_epi32(int(topUp));
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), factor), half);
        __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), factor), half);
        low = _mm_srli_epi16(_mm_add_epi16(low, _mm_srli_epi16(low, 8)), 8);
        high = _mm_srli_epi16(_mm_add_epi16(high, _mm_srli_epi16(high, 8)), 8);
        const __m128i result = _mm_add_epi32(_mm_packus_epi16(low, high), top);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), result);
    }
#endif
    for (; x < width; ++x)
        out[x] = ByteMul(in[x], alpha) + topUp;
}

// out[i] = in[columns[i]] for one row.
void GatherRow(uint32_t* out, const uint32_t* in, const int* columns, int count)
{
    // Four at a time: the loads do not wait on each other (the processors' gather
    // instructions are slower than this on some of them).
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        const uint32_t a = in[columns[x]], b = in[columns[x + 1]], c = in[columns[x + 2]], d = in[columns[x + 3]];
        out[x] = a;
        out[x + 1] = b;
        out[x + 2] = c;
        out[x + 3] = d;
    }
    for (; x < count; ++x)
        out[x] = in[columns[x]];
}

// The columns of a scaled row in blocks of N target pixels (8 on AVX2, 16 on AVX-512)
// whose source pixels lie within 2N (a page scaled to half its size or larger) or 4N
// (to a quarter) from the block's first: each block is two or four loads of the source
// row and a shuffle. The table is the same for every row, so it is made once per
// scaling.
template <int N>
struct ColumnBlock {
    int first;       // source column of the block's first pixel, or -1: gathered one by one
    int span;        // 2N or 4N source pixels loaded
    int offsets[N];  // the pixels' source columns from `first`
    int groups;      // bit g: some pixel lies in source pixels [gN, gN + N) from `first` (bit 0 always)
    int fetch[N / 4];  // source columns that start 64-byte lines the block reads first in the row, or -1
};

template <int N>
std::vector<ColumnBlock<N>> BlocksOf(const std::vector<int>& columns, int sourceWidth)
{
    std::vector<ColumnBlock<N>> blocks(columns.size() / N);
    // Rows start at a line here (a 1920-pixel row is 120 lines); where one does not,
    // a fetch only misses its line by one.
    constexpr int kLinePixels = 16;
    int fetched = 0;  // the lines up to this column are fetched by the blocks before
    for (size_t b = 0; b < blocks.size(); ++b) {
        const int* block = columns.data() + b * N;
        ColumnBlock<N>& out = blocks[b];
        out.first = block[0];
        const int widest = block[N - 1] - block[0];  // columns never fall from left to right
        out.span = widest < 2 * N ? 2 * N : 4 * N;
        out.groups = 0;
        for (int k = 0; k < N; ++k) {
            out.offsets[k] = (block[k] - block[0]) & (4 * N - 1);
            out.groups |= 1 << (out.offsets[k] / N);
        }
        if (widest < 0 || widest >= 4 * N || out.first + out.span > sourceWidth)
            out.first = -1;  // too far apart, or a load would pass the row's end
        std::fill(std::begin(out.fetch), std::end(out.fetch), -1);
        if (out.first >= 0) {
            int line = std::max(fetched, out.first / kLinePixels * kLinePixels);
            for (int& fetch : out.fetch) {
                if (line < out.first + out.span) {
                    fetch = line;
                    line += kLinePixels;
                }
            }
            fetched = std::max(fetched, line);
        }
    }
    return blocks;
}

#if defined(__GNUC__) && defined(__x86_64__)
#define EFFECT_SHUFFLE_AVX2 1

// Lanes of `high` where bit `bit` of the offset is set, else of `low`.
__attribute__((target("avx2"))) inline __m256i Pick(__m256i low, __m256i high, __m256i offsets, int bit)
{
    const __m256 mask = _mm256_castsi256_ps(_mm256_sll_epi32(offsets, _mm_cvtsi32_si128(31 - bit)));
    return _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(low), _mm256_castsi256_ps(high), mask));
}

__attribute__((target("avx2"))) void ShuffleRowAvx2(uint32_t* out, const uint32_t* in, const ColumnBlock<8>* blocks,
                                                     size_t blockCount, const int* columns, const uint32_t* next)
{
    for (size_t b = 0; b < blockCount; ++b, out += 8, columns += 8) {
        const ColumnBlock<8>& block = blocks[b];
        if (block.first < 0) {
            GatherRow(out, in, columns, 8);
            continue;
        }
        // The lines of the next row that this block is the first to read there.
        if (next != nullptr) {
            for (const int fetch : block.fetch) {
                if (fetch >= 0)
                    __builtin_prefetch(next + fetch);
            }
        }
        const auto* from = reinterpret_cast<const __m256i*>(in + block.first);
        const __m256i offsets = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block.offsets));
        __m256i pixels;
        if (block.groups == 1) {  // every pixel among the first eight (scaled by 7/8 or more): one permute
            pixels = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(from), offsets);
        } else {
            pixels = Pick(_mm256_permutevar8x32_epi32(_mm256_loadu_si256(from), offsets),
                          _mm256_permutevar8x32_epi32(_mm256_loadu_si256(from + 1), offsets), offsets, 3);
        }
        if (block.span > 16) {
            const __m256i further = Pick(_mm256_permutevar8x32_epi32(_mm256_loadu_si256(from + 2), offsets),
                                         _mm256_permutevar8x32_epi32(_mm256_loadu_si256(from + 3), offsets), offsets, 3);
            pixels = Pick(pixels, further, offsets, 4);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
    }
}

// Sixteen pixels at a time: one two-register permute picks them from 32 source pixels
// (two of them, and a mask by the offsets' bit 5, from 64).
__attribute__((target("avx512f"))) void ShuffleRowAvx512(uint32_t* out, const uint32_t* in,
                                                          const ColumnBlock<16>* blocks, size_t blockCount,
                                                          const int* columns, const uint32_t* next)
{
    const __m512i far = _mm512_set1_epi32(32);
    for (size_t b = 0; b < blockCount; ++b, out += 16, columns += 16) {
        const ColumnBlock<16>& block = blocks[b];
        if (block.first < 0) {
            GatherRow(out, in, columns, 16);
            continue;
        }
        // The lines of the next row that this block is the first to read there.
        if (next != nullptr) {
            for (const int fetch : block.fetch) {
                if (fetch >= 0)
                    __builtin_prefetch(next + fetch);
            }
        }
        const uint32_t* from = in + block.first;
        const __m512i offsets = _mm512_loadu_si512(block.offsets);
        __m512i pixels = _mm512_permutex2var_epi32(_mm512_loadu_si512(from), offsets, _mm512_loadu_si512(from + 16));
        if (block.span > 32) {
            const __m512i further =
                _mm512_permutex2var_epi32(_mm512_loadu_si512(from + 32), offsets, _mm512_loadu_si512(from + 48));
            pixels = _mm512_mask_mov_epi32(pixels, _mm512_test_epi32_mask(offsets, far), further);
        }
        _mm512_storeu_si512(out, pixels);
    }
}

bool ForcedAvx2()
{
    const char* path = std::getenv("LEDSUITE_EFFECT_PATH");
    return path != nullptr && std::strcmp(path, "avx2") == 0;
}

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

// LEDSUITE_EFFECT_PATH=avx2 keeps an AVX-512 processor on the AVX2 blocks, so that
// their figure can be taken there.
bool HasAvx512()
{
    static const bool has = __builtin_cpu_supports("avx512f") != 0 && !ForcedAvx2();
    return has;
}

// One row of the mosaic: out[i] = page[i] where pick[i] is all ones, else below[i]
// (or `fill` without a page below) where it is zero. A row holds dozens of runs of
// tiles, so it is drawn in one pass over the row with the tile row's pick mask instead
// of one copy call per run; gives the pixels done.
template <bool kBelow>
__attribute__((target("avx2"))) int PickRowAvx2(uint32_t* out, const uint32_t* page, const uint32_t* below,
                                               uint32_t fill, const uint32_t* pick, int width)
{
    const __m256i ground = _mm256_set1_epi32(int(fill));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i mask = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pick + x));
        const __m256i shown = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(page + x));
        const __m256i other =
            kBelow ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(below + x)) : ground;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_blendv_epi8(other, shown, mask));
    }
    return x;
}
#endif

void PickRow(uint32_t* out, const uint32_t* page, const uint32_t* below, uint32_t fill, const uint32_t* pick,
             int width)
{
    int x = 0;
#ifdef EFFECT_SHUFFLE_AVX2
    if (HasAvx2())
        x = below ? PickRowAvx2<true>(out, page, below, fill, pick, width)
                  : PickRowAvx2<false>(out, page, below, fill, pick, width);
#endif
    for (; x < width; ++x)
        out[x] = (page[x] & pick[x]) | ((below ? below[x] : fill) & ~pick[x]);
}

// The block tables of a scaling: of 16 pixels where the processor has AVX-512, else
// of 8 where it has AVX2, else none (every pixel gathered).
struct ScaleBlocks {
    std::vector<ColumnBlock<16>> wide;
    std::vector<ColumnBlock<8>> narrow;
};

ScaleBlocks BlocksFor([[maybe_unused]] const std::vector<int>& columns, [[maybe_unused]] int sourceWidth)
{
    ScaleBlocks blocks;
#ifdef EFFECT_SHUFFLE_AVX2
    if (HasAvx512())
        blocks.wide = BlocksOf<16>(columns, sourceWidth);
    else if (HasAvx2())
        blocks.narrow = BlocksOf<8>(columns, sourceWidth);
#endif
    return blocks;
}

// One scaled row through the block table where the processor can shuffle, else (and
// for the pixels after the last whole block) gathered pixel by pixel.
void ScaleRow(uint32_t* out, const uint32_t* in, const std::vector<int>& columns,
              [[maybe_unused]] const ScaleBlocks& blocks, [[maybe_unused]] const uint32_t* next)
{
    size_t done = 0;
#ifdef EFFECT_SHUFFLE_AVX2
    if (!blocks.wide.empty()) {
        ShuffleRowAvx512(out, in, blocks.wide.data(), blocks.wide.size(), columns.data(), next);
        done = blocks.wide.size() * 16;
    } else if (!blocks.narrow.empty()) {
        ShuffleRowAvx2(out, in, blocks.narrow.data(), blocks.narrow.size(), columns.data(), next);
        done = blocks.narrow.size() * 8;
    }
#endif
    GatherRow(out + done, in, columns.data() + done, int(columns.size() - done));
}

}  // namespace

EffectCanvas::EffectCanvas(QImage& frame, const EffectScene& scene) : m_frame(frame), m_scene(scene), m_painter(&frame)
{
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void EffectCanvas::Whole(const QImage& source)
{
    CopyBlock(m_frame, source, 0, 0, 0, 0, source.width(), source.height());
}

void EffectCanvas::Ground()
{
    m_frame.fill(m_scene.Fill());
}

void EffectCanvas::BlitRects(const QImage& source, const std::vector<BlitRect>& pieces)
{
    for (const BlitRect& piece : pieces) {
        CopyBlock(m_frame, source, piece.x, piece.y, piece.srcX, piece.srcY, piece.width, piece.height);
    }
}

QRect EffectCanvas::Covered(const QImage& source, const BlitRect& piece) const
{
    const BlitRect clipped = Clipped(m_frame, source, piece);
    return clipped.width > 0 && clipped.height > 0 ? QRect(clipped.x, clipped.y, clipped.width, clipped.height)
                                                   : QRect();
}

void EffectCanvas::Through(const QImage& source, const QRegion& clip)
{
    for (const QRect& rect : clip)
        CopyBlock(m_frame, source, rect.x(), rect.y(), rect.x(), rect.y(), rect.width(), rect.height());
}

void EffectCanvas::Split(const EffectShape& shape, const QImage* inside, const QImage* outside)
{
    const int width = m_frame.width(), height = m_frame.height();
    const auto fits = [this](const QImage* image) {
        return !image || (image->size() == m_frame.size() && image->format() == m_frame.format());
    };
    if (!fits(inside) || !fits(outside)) {
        // Pages of another size: the background, the outside over it, then the inside
        // through the outline.
        Ground();
        if (outside)
            Whole(*outside);
        if (inside) {
            m_painter.setClipPath(shape.Path());
            m_painter.drawImage(QPoint(0, 0), *inside);
            m_painter.setClipping(false);
        } else {
            m_painter.fillPath(shape.Path(), m_scene.Fill());
        }
        return;
    }
    const uint32_t fill = qPremultiply(m_scene.Fill().rgba());
    uchar* const frame = m_frame.bits();
    const size_t stride = size_t(m_frame.bytesPerLine());
    // A row's pieces start where the processor's own prefetch has not yet seen a miss
    // (each piece is a stream of its own that starts anew on every row): the first
    // lines of the same pieces one row down, in their page and in the frame, are
    // fetched while this row is drawn.
    const auto put = [fill, frame, stride, height](uint32_t* out, const QImage* source, int y, int left, int right) {
        if (left >= right)
            return;
        if (y + 1 < height) {
            __builtin_prefetch(frame + size_t(y + 1) * stride + size_t(left) * 4, 1);
            if (source)
                __builtin_prefetch(source->constBits() + size_t(y + 1) * stride + size_t(left) * 4);
        }
        if (source)
            std::memcpy(out + left, reinterpret_cast<const uint32_t*>(source->constBits() + size_t(y) * stride) + left,
                        size_t(right - left) * 4);
        else
            FillPixels(out + left, out + right, fill);
    };
    int top = 0, bottom = 0;
    shape.Rows(height, top, bottom);
    std::vector<EffectShape::Run> runs;
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(frame + size_t(y) * stride);
        int x = 0;
        if (y >= top && y < bottom) {
            shape.Row(y, width, runs);
            for (const EffectShape::Run& run : runs) {
                put(out, outside, y, x, run.left);
                put(out, inside, y, run.left, run.right);
                x = run.right;
            }
        }
        put(out, outside, y, x, width);
    }
}

void EffectCanvas::Clear(const QRegion& area)
{
    const uint32_t fill = qPremultiply(m_scene.Fill().rgba());
    for (const QRect& rect : area & m_frame.rect()) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(m_frame.bits() + size_t(y) * size_t(m_frame.bytesPerLine()));
            FillPixels(row + rect.left(), row + rect.right() + 1, fill);
        }
    }
}

void EffectCanvas::Scaled(const QImage& source, const QRect& target)
{
    // Nearest pixel, sampled at the centre of each target pixel; a target row that
    // samples the same source row as the one above is a copy of it, and neighbouring
    // target columns that sample one source column are one run of its pixel.
    if (target.width() <= 0 || target.height() <= 0 || source.isNull())
        return;
    const QRect visible = target.intersected(m_frame.rect());
    if (visible.isEmpty())
        return;
    const int64_t sw = source.width(), sh = source.height(), tw = target.width(), th = target.height();
    std::vector<int> columns(size_t(visible.width()));
    for (int x = visible.left(); x <= visible.right(); ++x)
        columns[size_t(x - visible.left())] = int((2 * int64_t(x - target.left()) + 1) * sw / (2 * tw));
    struct ColumnRun {
        int source, count;
    };
    std::vector<ColumnRun> runs;
    for (const int column : columns) {
        if (!runs.empty() && runs.back().source == column)
            ++runs.back().count;
        else
            runs.push_back({column, 1});
    }
    // Short runs (shrinking, or growing less than four times) are gathered.
    const bool gather = runs.size() * 4 > columns.size();
    const ScaleBlocks blocks = gather ? BlocksFor(columns, source.width()) : ScaleBlocks{};
    int lastRow = -1;
    const uint32_t* lastOut = nullptr;
    const auto sourceRow = [&](int y) { return int((2 * int64_t(y - target.top()) + 1) * sh / (2 * th)); };
    // The source pixels a row takes, fetched while the row before is drawn: rows
    // that skip source rows leave the processor's own prefetch a miss at each start.
    // A row drawn through the block table fetches them block by block as it goes, so
    // that the fetches are spread over the row instead of all queued at its start.
    const bool blockwise = !blocks.wide.empty() || !blocks.narrow.empty();
    const size_t fromByte = size_t(columns.front()) * 4, toByte = size_t(columns.back()) * 4 + 4;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const int row = sourceRow(y);
        const uint32_t* next = nullptr;
        if (gather && y < visible.bottom()) {
            const int nextRow = sourceRow(y + 1);
            if (nextRow != row)
                next = reinterpret_cast<const uint32_t*>(source.constScanLine(nextRow));
        }
        if (next != nullptr && (row == lastRow || !blockwise)) {
            const auto* line = reinterpret_cast<const char*>(next);
            for (size_t at = fromByte; at < toByte; at += 64)
                __builtin_prefetch(line + at);
        }
        auto* out = reinterpret_cast<uint32_t*>(m_frame.bits() + size_t(y) * size_t(m_frame.bytesPerLine())) + visible.left();
        if (row == lastRow) {
            std::memcpy(out, lastOut, columns.size() * 4);
        } else if (gather) {
            ScaleRow(out, reinterpret_cast<const uint32_t*>(source.constScanLine(row)), columns, blocks, next);
        } else {
            const auto* in = reinterpret_cast<const uint32_t*>(source.constScanLine(row));
            uint32_t* to = out;
            for (const ColumnRun& run : runs) {
                FillPixels(to, to + run.count, in[run.source]);
                to += run.count;
            }
        }
        lastRow = row;
        lastOut = out;
    }
}

void EffectCanvas::Blend(const QImage& source, int alpha)
{
    // Over the blank frame in one pass: black in an opaque window (whose alpha the
    // page's then tops up), nothing in a transparent one.
    const uint32_t a = uint32_t(std::clamp(alpha, 0, 255));
    const uint32_t topUp = m_scene.transparent ? 0u : (255u - a) << 24;
    const int width = std::min(source.width(), m_frame.width()), height = std::min(source.height(), m_frame.height());
    uchar* to = m_frame.bits();
    const uchar* from = source.constBits();
    for (int y = 0; y < height; ++y) {
        BlendRow(reinterpret_cast<uint32_t*>(to + size_t(y) * size_t(m_frame.bytesPerLine())),
                 reinterpret_cast<const uint32_t*>(from + size_t(y) * size_t(source.bytesPerLine())), width, a, topUp);
    }
}

void EffectCanvas::Tiles(const std::vector<int>& rank, int size, int shown, const QImage* under)
{
    // Each row of tiles marks its shown columns once; each of its pixel rows is then
    // one pass that picks the page there and the page under it (or the background)
    // elsewhere.
    const int width = m_frame.width(), height = m_frame.height();
    const int columns = (width + size - 1) / size, rows = (height + size - 1) / size;
    const uint32_t fill = qPremultiply(m_scene.Fill().rgba());
    std::vector<uint32_t> pick(size_t(width), 0);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const uint32_t mark = rank[size_t(column * rows + row)] < shown ? ~0u : 0u;
            std::fill(pick.begin() + column * size, pick.begin() + std::min(width, (column + 1) * size), mark);
        }
        for (int y = row * size; y < std::min(height, (row + 1) * size); ++y) {
            auto* out = reinterpret_cast<uint32_t*>(m_frame.bits() + size_t(y) * size_t(m_frame.bytesPerLine()));
            const auto* page = reinterpret_cast<const uint32_t*>(m_scene.page.constScanLine(y));
            const auto* below = under ? reinterpret_cast<const uint32_t*>(under->constScanLine(y)) : nullptr;
            PickRow(out, page, below, fill, pick.data(), width);
        }
    }
}
