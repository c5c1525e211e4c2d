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

#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target("avx2"))) uint32_t* FillPixelsWide(uint32_t* out, uint32_t* end, uint32_t pixel)
{
    const __m256i eight = _mm256_set1_epi32(int(pixel));
    for (; out + 8 <= end; out += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), eight);
    return out;
}
#endif

// One pixel value over [out, end), eight pixels a store where the processor has AVX2
// and four where it has SSE2 (the plain loop stores one at a time): the areas of a
// step where no page shows are a large share of its pixels.
void FillPixels(uint32_t* out, uint32_t* end, uint32_t pixel)
{
#if defined(__GNUC__) && defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide)
        out = FillPixelsWide(out, end, pixel);
#endif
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

// The table of a scaling in blocks of N target pixels (8 on AVX2, 16 on AVX-512),
// made once per scaling since every row takes the same columns: per block the source
// column of its first pixel and each lane's place from it, the blocks of one kind in
// runs, so that a row is a few tight loops. Where all the pixels of a block lie
// within N source pixels (scaled by (N - 1) / N or more) it is one load and a
// permute, within 2N (to half the size or more) two loads, within 4N (to a quarter or
// more) four; farther apart, or where the loads would pass the row's end, gathered
// one by one.
template <int N>
struct ShuffleTable {
    enum Kind { kGather, kOne, kTwo, kFour };
    struct Run {
        Kind kind;
        int begin, end;  // blocks [begin, end)
    };
    struct alignas(4 * N) Lanes {
        int32_t lane[N];
    };
    std::vector<int> first;
    // Each lane's place from `first`. Of 8 lanes: bits 0-2 pick within 8 source pixels
    // (the permute reads only those), bit 3 stands in the sign bit, which the blend
    // reads, and `halves` holds bit 4 in the sign. Of 16 lanes: the place itself (the
    // two-register permute reads bits 0-4, the mask bit 5).
    std::vector<Lanes> picks;
    std::vector<Lanes> halves;
    std::vector<Run> runs;
    size_t blocks = 0;
};

template <int N>
ShuffleTable<N> ShuffleTableOf(const std::vector<int>& columns, int sourceWidth)
{
    using Table = ShuffleTable<N>;
    Table table;
    table.blocks = columns.size() / N;
    table.first.resize(table.blocks);
    table.picks.resize(table.blocks);
    if constexpr (N == 8)
        table.halves.resize(table.blocks);
    for (size_t b = 0; b < table.blocks; ++b) {
        const int* block = columns.data() + b * N;
        const int widest = block[N - 1] - block[0];  // columns never fall from left to right
        typename Table::Kind kind = widest < N       ? Table::kOne
                                    : widest < 2 * N ? Table::kTwo
                                    : widest < 4 * N ? Table::kFour
                                                     : Table::kGather;
        if (kind != Table::kGather && block[0] + (N << (int(kind) - 1)) > sourceWidth)
            kind = Table::kGather;
        table.first[b] = block[0];
        for (int k = 0; k < N; ++k) {
            const int place = block[k] - block[0];
            if constexpr (N == 8) {
                table.picks[b].lane[k] = int32_t(uint32_t(place & 7) | ((place & 8) ? 0x80000000u : 0u));
                table.halves[b].lane[k] = (place & 16) ? int32_t(0x80000000u) : 0;
            } else {
                table.picks[b].lane[k] = place & 63;
            }
        }
        if (table.runs.empty() || table.runs.back().kind != kind)
            table.runs.push_back({kind, int(b), int(b)});
        ++table.runs.back().end;
    }
    return table;
}

// The blocks of one row, run by run: those gathered pixel by pixel here, the others
// by `shuffle`; gives the pixels done.
template <int N, typename Shuffle>
size_t DrawRuns(const ShuffleTable<N>& table, uint32_t* out, const uint32_t* in, const int* columns, Shuffle&& shuffle)
{
    for (const typename ShuffleTable<N>::Run& run : table.runs) {
        if (run.kind == ShuffleTable<N>::kGather)
            GatherRow(out + size_t(run.begin) * N, in, columns + size_t(run.begin) * N, (run.end - run.begin) * N);
        else
            shuffle(run);
    }
    return table.blocks * N;
}

#if defined(__GNUC__) && defined(__x86_64__)
#define EFFECT_SHUFFLE_AVX2 1

__attribute__((target("avx2"))) inline __m256i LoadEight(const uint32_t* at)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
}

__attribute__((target("avx2"))) inline void StoreEight(uint32_t* at, __m256i pixels)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), pixels);
}

// Lanes of `high` where the lane of `sign` is negative, else of `low`.
__attribute__((target("avx2"))) inline __m256i Pick(__m256i low, __m256i high, __m256i sign)
{
    return _mm256_castps_si256(
        _mm256_blendv_ps(_mm256_castsi256_ps(low), _mm256_castsi256_ps(high), _mm256_castsi256_ps(sign)));
}

// The pixels of the 8 source pixels at `from` that bits 0-2 of the places pick.
__attribute__((target("avx2"))) inline __m256i Permuted(const uint32_t* from, __m256i places)
{
    return _mm256_permutevar8x32_epi32(LoadEight(from), places);
}

// The pixels of the 16 source pixels at `from` that the places pick, bit 3 in their sign.
__attribute__((target("avx2"))) inline __m256i PickedOfSixteen(const uint32_t* from, __m256i places)
{
    return Pick(Permuted(from, places), Permuted(from + 8, places), places);
}

// The line of the next row's source pixels at `column`, asked for while this row is drawn.
template <bool kFetch>
inline void FetchAhead(const uint32_t* next, int column)
{
    if constexpr (kFetch)
        _mm_prefetch(reinterpret_cast<const char*>(next + column), _MM_HINT_T0);
}

// One run of a row's blocks through the table; with kFetch the lines of the next
// row's source pixels are asked for as the blocks go (a block starts at most 16
// pixels, a line, after the one before, or 32 where a block spans 32, which asks for
// two).
template <bool kFetch>
__attribute__((target("avx2"))) void ShuffleRunAvx2(uint32_t* out, const uint32_t* in, const ShuffleTable<8>& table,
                                                     const ShuffleTable<8>::Run& run, const uint32_t* next)
{
    const int* first = table.first.data();
    const auto* picks = reinterpret_cast<const __m256i*>(table.picks.data());
    const auto* halves = reinterpret_cast<const __m256i*>(table.halves.data());
    switch (run.kind) {
    case ShuffleTable<8>::kGather:  // drawn by DrawRuns
        break;
    case ShuffleTable<8>::kOne:
        for (int b = run.begin; b < run.end; ++b) {
            FetchAhead<kFetch>(next, first[b]);
            StoreEight(out + size_t(b) * 8, Permuted(in + first[b], _mm256_load_si256(picks + b)));
        }
        break;
    case ShuffleTable<8>::kTwo:
        for (int b = run.begin; b < run.end; ++b) {
            FetchAhead<kFetch>(next, first[b]);
            StoreEight(out + size_t(b) * 8, PickedOfSixteen(in + first[b], _mm256_load_si256(picks + b)));
        }
        break;
    case ShuffleTable<8>::kFour:
        for (int b = run.begin; b < run.end; ++b) {
            FetchAhead<kFetch>(next, first[b]);
            FetchAhead<kFetch>(next, first[b] + 16);
            const uint32_t* from = in + first[b];
            const __m256i places = _mm256_load_si256(picks + b);
            StoreEight(out + size_t(b) * 8, Pick(PickedOfSixteen(from, places), PickedOfSixteen(from + 16, places),
                                                 _mm256_load_si256(halves + b)));
        }
        break;
    }
}

// One run of a row's blocks through the table of 16 lanes: a two-register permute picks them from 32
// source pixels (two of them, and a mask by the places' bit 5, from 64); with kFetch
// the lines of the next row's source pixels are asked for as the blocks go.
template <bool kFetch>
__attribute__((target("avx512f"))) void ShuffleRunAvx512(uint32_t* out, const uint32_t* in,
                                                          const ShuffleTable<16>& table,
                                                          const ShuffleTable<16>::Run& run, const uint32_t* next)
{
    const int* first = table.first.data();
    const auto* picks = reinterpret_cast<const __m512i*>(table.picks.data());
    const __m512i far = _mm512_set1_epi32(32);
    switch (run.kind) {
    case ShuffleTable<16>::kGather:  // drawn by DrawRuns
        break;
    case ShuffleTable<16>::kOne:
        for (int b = run.begin; b < run.end; ++b) {
            FetchAhead<kFetch>(next, first[b]);
            const __m512i pixels = _mm512_loadu_si512(in + first[b]);  // every place below 16
            _mm512_storeu_si512(out + size_t(b) * 16,
                                _mm512_permutex2var_epi32(pixels, _mm512_load_si512(picks + b), pixels));
        }
        break;
    case ShuffleTable<16>::kTwo:
        for (int b = run.begin; b < run.end; ++b) {
            const uint32_t* from = in + first[b];
            FetchAhead<kFetch>(next, first[b]);
            FetchAhead<kFetch>(next, first[b] + 16);
            _mm512_storeu_si512(out + size_t(b) * 16, _mm512_permutex2var_epi32(_mm512_loadu_si512(from),
                                                                                _mm512_load_si512(picks + b),
                                                                                _mm512_loadu_si512(from + 16)));
        }
        break;
    case ShuffleTable<16>::kFour:
        for (int b = run.begin; b < run.end; ++b) {
            const uint32_t* from = in + first[b];
            for (int line = 0; line < 64; line += 16)
                FetchAhead<kFetch>(next, first[b] + line);
            const __m512i places = _mm512_load_si512(picks + b);
            const __m512i near =
                _mm512_permutex2var_epi32(_mm512_loadu_si512(from), places, _mm512_loadu_si512(from + 16));
            const __m512i further =
                _mm512_permutex2var_epi32(_mm512_loadu_si512(from + 32), places, _mm512_loadu_si512(from + 48));
            _mm512_storeu_si512(out + size_t(b) * 16,
                                _mm512_mask_mov_epi32(near, _mm512_test_epi32_mask(places, far), further));
        }
        break;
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
    ShuffleTable<16> wide;
    ShuffleTable<8> narrow;
};

ScaleBlocks BlocksFor([[maybe_unused]] const std::vector<int>& columns, [[maybe_unused]] int sourceWidth)
{
    ScaleBlocks blocks;
#ifdef EFFECT_SHUFFLE_AVX2
    if (HasAvx512())
        blocks.wide = ShuffleTableOf<16>(columns, sourceWidth);
    else if (HasAvx2())
        blocks.narrow = ShuffleTableOf<8>(columns, sourceWidth);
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
    if (blocks.wide.blocks > 0) {
        done = DrawRuns(blocks.wide, out, in, columns.data(), [&](const ShuffleTable<16>::Run& run) {
            next ? ShuffleRunAvx512<true>(out, in, blocks.wide, run, next)
                 : ShuffleRunAvx512<false>(out, in, blocks.wide, run, next);
        });
    } else if (blocks.narrow.blocks > 0) {
        done = DrawRuns(blocks.narrow, out, in, columns.data(), [&](const ShuffleTable<8>::Run& run) {
            next ? ShuffleRunAvx2<true>(out, in, blocks.narrow, run, next)
                 : ShuffleRunAvx2<false>(out, in, blocks.narrow, run, next);
        });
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
    // Short runs of one source column (shrinking, or growing less than four times)
    // are gathered; only longer ones are listed.
    size_t runCount = 1;
    for (size_t i = 1; i < columns.size(); ++i)
        runCount += columns[i] != columns[i - 1];
    const bool gather = runCount * 4 > columns.size();
    struct ColumnRun {
        int source, count;
    };
    std::vector<ColumnRun> runs;
    if (!gather) {
        runs.reserve(runCount);
        for (const int column : columns) {
            if (!runs.empty() && runs.back().source == column)
                ++runs.back().count;
            else
                runs.push_back({column, 1});
        }
    }
    // Columns that take the source's own consecutive columns (no scaling across) copy
    // each row's pixels as they are.
    const bool unscaled = runCount == columns.size() && size_t(columns.back() - columns.front()) + 1 == columns.size();
    const ScaleBlocks blocks = gather && !unscaled ? BlocksFor(columns, source.width()) : ScaleBlocks{};
    int lastRow = -1;
    const uint32_t* lastOut = nullptr;
    const auto sourceRow = [&](int y) { return int((2 * int64_t(y - target.top()) + 1) * sh / (2 * th)); };
    // The source pixels a row takes, fetched while the row before is drawn: rows
    // that skip source rows leave the processor's own prefetch a miss at each start.
    // A row drawn through the block table fetches them block by block as it goes, so
    // that the fetches are spread over the row instead of all queued at its start.
    const bool blockwise = blocks.wide.blocks > 0 || blocks.narrow.blocks > 0;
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
        } else if (unscaled) {
            std::memcpy(out, reinterpret_cast<const uint32_t*>(source.constScanLine(row)) + columns.front(),
                        columns.size() * 4);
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
