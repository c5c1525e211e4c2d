#include "platform/Utf8MixedBlocks.h"

#if defined(UTF8_MIXED_BLOCKS)
#include <immintrin.h>

#include <cstdint>

namespace platform {
namespace {

// Bit k of each mask stands for byte k of the block.
struct BlockMasks {
    uint64_t starts;  // bytes that begin a character the block may decode
    uint64_t end;     // the block's bytes that are consumed: all and up to 2 more, or the valid prefix
};

// The kinds of the block's bytes, as every path sorts them.
struct ByteKinds {
    uint64_t cont;       // continuation bytes
    uint64_t contAfter;  // the two bytes after the block: bits 0 and 1, continuations
    uint64_t ascii;      // bytes below 0x80 (in file text not zero)
    uint64_t lead2;      // C2..DF
    uint64_t lead3;      // E0..EF
    uint64_t badLead;    // E0 with a second byte below A0 (overlong), ED with one from A0 on (a surrogate)
};

// Checks a block of W bytes from the kinds of its bytes: every continuation byte is
// one a lead before it asks for (those asked for past the block are there), no byte
// is of another kind, and no three-byte sequence is overlong or a surrogate. Where
// the block fails, only the characters before the first fault count.
template <unsigned W>
[[gnu::always_inline]] inline BlockMasks Judge(const ByteKinds& k)
{
    constexpr uint64_t full = W == 64 ? ~uint64_t{0} : (uint64_t{1} << W) - 1;
    const uint64_t leads = k.lead2 | k.lead3;
    const uint64_t starts = k.ascii | leads;
    const uint64_t expected = ((leads << 1) | (k.lead3 << 2)) & full;
    const uint64_t expectedAfter = ((leads >> (W - 1)) | (k.lead3 >> (W - 2))) & 3;  // bytes W and W + 1
    // Faults at a byte: one of no kind, a bad lead, a continuation nobody asked for.
    const uint64_t faults = (~(starts | k.cont) & full) | (k.badLead & full) | (k.cont & ~expected);
    // A continuation asked for and missing breaks the character that asked for it.
    const uint64_t missing = expected & ~k.cont;
    if ((faults | missing) == 0 && (expectedAfter & ~k.contAfter) == 0)
        return {starts, W + static_cast<uint64_t>(__builtin_popcountll(expectedAfter))};
    uint64_t end = W;
    if (faults != 0)
        end = static_cast<uint64_t>(__builtin_ctzll(faults));
    const uint64_t brokenAt = missing != 0 ? static_cast<uint64_t>(__builtin_ctzll(missing))
                              : (expectedAfter & ~k.contAfter) != 0 ? W
                                                                     : W + 1;
    if (brokenAt <= end && brokenAt < W + 1) {
        // The character broken there begins at the last start before it.
        const uint64_t before = starts & (brokenAt == 64 ? ~uint64_t{0} : (uint64_t{1} << brokenAt) - 1);
        end = before == 0 ? 0 : 63 - static_cast<uint64_t>(__builtin_clzll(before));
    }
    return {end == 64 ? starts : starts & ((uint64_t{1} << end) - 1), end};
}

// For the paths without a compress instruction: row m lists, as byte pairs, the
// 16-bit lanes whose bit is set in m, the rest zero, for one shuffle.
struct PackTable {
    alignas(16) uint8_t rows[256][16];
};

constexpr PackTable MakePackTable()
{
    PackTable table{};
    for (unsigned m = 0; m < 256; ++m) {
        unsigned k = 0;
        for (unsigned lane = 0; lane < 8; ++lane) {
            if ((m >> lane) & 1) {
                table.rows[m][2 * k] = static_cast<uint8_t>(2 * lane);
                table.rows[m][2 * k + 1] = static_cast<uint8_t>(2 * lane + 1);
                ++k;
            }
        }
        for (; k < 8; ++k)
            table.rows[m][2 * k] = table.rows[m][2 * k + 1] = 0x80;
    }
    return table;
}

constexpr PackTable kPack = MakePackTable();

// Each path sorts the bytes of a block of 64 in vectors of its width (kBytes): the
// kinds of the vector's bytes (Kinds), those equal to a character (Hits); and writes
// the characters of the block's starts (Write).

// AVX-512: one vector a block; the characters are compressed out of 32-bit lanes.
struct Avx512 {
    static constexpr unsigned kBytes = 64;

    // The 512-bit forms whose unmasked intrinsics start from an undefined register
    // (which GCC 12 warns about wrongly): all lanes kept.
    __attribute__((target("avx512f"))) static __m512i Widen32(__m128i bytes)
    {
        return _mm512_maskz_cvtepu8_epi32(0xFFFF, bytes);
    }
    template <unsigned Bits>
    __attribute__((target("avx512f"))) static __m512i ShiftLeft(__m512i lanes)
    {
        return _mm512_maskz_slli_epi32(0xFFFF, lanes, Bits);
    }

    template <bool Text>
    __attribute__((target("avx512f,avx512bw"))) static ByteKinds Kinds(const unsigned char* p)
    {
        const __m512i b0 = _mm512_loadu_si512(p);
        const __m512i b1 = _mm512_loadu_si512(p + 1);
        const __m512i b2 = _mm512_loadu_si512(p + 2);
        const __m512i top = _mm512_set1_epi8(static_cast<char>(0xC0));
        const __m512i continuation = _mm512_set1_epi8(static_cast<char>(0x80));
        ByteKinds k;
        k.cont = _mm512_cmpeq_epi8_mask(_mm512_and_si512(b0, top), continuation);
        // Bytes 64 and 65 are bytes 62 and 63 of the load at p + 2.
        k.contAfter = (_mm512_cmpeq_epi8_mask(_mm512_and_si512(b2, top), continuation) >> 62) & 3u;
        k.ascii = _mm512_cmplt_epu8_mask(b0, continuation);
        if constexpr (Text)
            k.ascii &= _mm512_test_epi8_mask(b0, b0);  // a zero byte ends file text
        k.lead2 = _mm512_cmpge_epu8_mask(b0, _mm512_set1_epi8(static_cast<char>(0xC2))) &
                  _mm512_cmple_epu8_mask(b0, _mm512_set1_epi8(static_cast<char>(0xDF)));
        k.lead3 = _mm512_cmpeq_epi8_mask(_mm512_and_si512(b0, _mm512_set1_epi8(static_cast<char>(0xF0))),
                                         _mm512_set1_epi8(static_cast<char>(0xE0)));
        const uint64_t secondLow = _mm512_cmplt_epu8_mask(b1, _mm512_set1_epi8(static_cast<char>(0xA0)));
        k.badLead = (_mm512_cmpeq_epi8_mask(b0, _mm512_set1_epi8(static_cast<char>(0xE0))) & secondLow) |
                    (_mm512_cmpeq_epi8_mask(b0, _mm512_set1_epi8(static_cast<char>(0xED))) & ~secondLow);
        return k;
    }

    __attribute__((target("avx512f,avx512bw"))) static uint64_t Hits(const unsigned char* p, char c)
    {
        return _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), _mm512_set1_epi8(c));
    }

    __attribute__((target("avx512f,avx512bw,popcnt"))) static size_t Write(const unsigned char* p, uint64_t starts,
                                                                          wchar_t* out)
    {
        const __m512i low6 = _mm512_set1_epi32(0x3F);
        wchar_t* w = out;
        for (int q = 0; q < 4; ++q, p += 16) {
            const auto here = static_cast<__mmask16>(starts >> (16 * q));
            if (here == 0)
                continue;
            // The code point each byte would start: as ASCII, as a two- and a three-byte lead.
            const __m512i v0 = Widen32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
            const __m512i c1 =
                _mm512_and_si512(Widen32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1))), low6);
            const __m512i c2 =
                _mm512_and_si512(Widen32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2))), low6);
            const __m512i cp2 = _mm512_or_si512(ShiftLeft<6>(_mm512_and_si512(v0, _mm512_set1_epi32(0x1F))), c1);
            const __m512i cp3 = _mm512_or_si512(
                _mm512_or_si512(ShiftLeft<12>(_mm512_and_si512(v0, _mm512_set1_epi32(0x0F))), ShiftLeft<6>(c1)), c2);
            const __mmask16 lead2 =
                _mm512_cmpeq_epi32_mask(_mm512_and_si512(v0, _mm512_set1_epi32(0xE0)), _mm512_set1_epi32(0xC0));
            const __mmask16 lead3 =
                _mm512_cmpeq_epi32_mask(_mm512_and_si512(v0, _mm512_set1_epi32(0xF0)), _mm512_set1_epi32(0xE0));
            const __m512i cp = _mm512_mask_mov_epi32(_mm512_mask_mov_epi32(v0, lead2, cp2), lead3, cp3);
            _mm512_storeu_si512(w, _mm512_maskz_compress_epi32(here, cp));
            w += __builtin_popcount(here);
        }
        return static_cast<size_t>(w - out);
    }
};

// AVX2: vectors of 32 bytes; the code points are made 16 bits wide (no sequence of up
// to three bytes is larger), packed eight lanes at a time by one shuffle from kPack
// and widened into the characters.
struct Avx2 {
    static constexpr unsigned kBytes = 32;

    __attribute__((target("avx2"))) static uint64_t Mask(__m256i bytes)
    {
        return static_cast<uint32_t>(_mm256_movemask_epi8(bytes));
    }
    __attribute__((target("avx2"))) static uint64_t Equal(__m256i v, int c)
    {
        return Mask(_mm256_cmpeq_epi8(v, _mm256_set1_epi8(static_cast<char>(c))));
    }
    // Sixteen bytes from p, each a 16-bit lane.
    __attribute__((target("avx2"))) static __m256i Load16(const unsigned char* p)
    {
        return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    }

    template <bool Text>
    __attribute__((target("avx2"))) static ByteKinds Kinds(const unsigned char* p)
    {
        const __m256i b0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i b1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
        const __m256i b2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 2));
        const __m256i top = _mm256_set1_epi8(static_cast<char>(0xC0));
        const __m256i continuation = _mm256_set1_epi8(static_cast<char>(0x80));
        ByteKinds k;
        k.cont = Mask(_mm256_cmpeq_epi8(_mm256_and_si256(b0, top), continuation));
        // Bytes 32 and 33 are bytes 30 and 31 of the load at p + 2.
        k.contAfter = (Mask(_mm256_cmpeq_epi8(_mm256_and_si256(b2, top), continuation)) >> 30) & 3u;
        k.ascii = ~Mask(b0) & 0xFFFFFFFFu;
        if constexpr (Text)
            k.ascii &= ~Equal(b0, 0);  // a zero byte ends file text
        // 110xxxxx but not C0 or C1.
        k.lead2 = Equal(_mm256_and_si256(b0, _mm256_set1_epi8(static_cast<char>(0xE0))), 0xC0) &
                  ~Equal(_mm256_and_si256(b0, _mm256_set1_epi8(static_cast<char>(0xFE))), 0xC0);
        k.lead3 = Equal(_mm256_and_si256(b0, _mm256_set1_epi8(static_cast<char>(0xF0))), 0xE0);
        const uint64_t secondLow =
            Mask(_mm256_cmpeq_epi8(_mm256_min_epu8(b1, _mm256_set1_epi8(static_cast<char>(0x9F))), b1));
        k.badLead = ((Equal(b0, 0xE0) & secondLow) | (Equal(b0, 0xED) & ~secondLow)) & 0xFFFFFFFFu;
        return k;
    }

    __attribute__((target("avx2"))) static uint64_t Hits(const unsigned char* p, char c)
    {
        return Mask(_mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), _mm256_set1_epi8(c)));
    }

    __attribute__((target("avx2,popcnt"))) static size_t Write(const unsigned char* p, uint64_t starts, wchar_t* out)
    {
        const __m256i low6 = _mm256_set1_epi16(0x3F);
        wchar_t* w = out;
        for (int q = 0; q < 4; ++q, p += 16) {
            const auto here = static_cast<unsigned>(starts >> (16 * q)) & 0xFFFFu;
            if (here == 0)
                continue;
            const __m256i v0 = Load16(p);
            const __m256i c1 = _mm256_and_si256(Load16(p + 1), low6);
            const __m256i c2 = _mm256_and_si256(Load16(p + 2), low6);
            const __m256i cp2 = _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(v0, _mm256_set1_epi16(0x1F)), 6), c1);
            const __m256i cp3 =
                _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(v0, 12), _mm256_slli_epi16(c1, 6)), c2);
            const __m256i multi = _mm256_cmpgt_epi16(v0, _mm256_set1_epi16(0x7F));
            const __m256i three = _mm256_cmpgt_epi16(v0, _mm256_set1_epi16(0xDF));
            const __m256i cp = _mm256_blendv_epi8(_mm256_blendv_epi8(v0, cp2, multi), cp3, three);
            const __m128i halves[2] = {_mm256_castsi256_si128(cp), _mm256_extracti128_si256(cp, 1)};
            for (int h = 0; h < 2; ++h) {
                const unsigned m = (here >> (8 * h)) & 0xFFu;
                const __m128i packed =
                    _mm_shuffle_epi8(halves[h], _mm_load_si128(reinterpret_cast<const __m128i*>(kPack.rows[m])));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(w), _mm256_cvtepu16_epi32(packed));
                w += __builtin_popcount(m);
            }
        }
        return static_cast<size_t>(w - out);
    }
};

// SSE4.1 (and SSSE3's shuffle): vectors of 16 bytes, the characters made as with AVX2.
struct Sse4 {
    static constexpr unsigned kBytes = 16;

    static uint64_t Mask(__m128i bytes) { return static_cast<uint32_t>(_mm_movemask_epi8(bytes)); }
    static uint64_t Equal(__m128i v, int c) { return Mask(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(c)))); }
    // Eight bytes from p, each a 16-bit lane.
    __attribute__((target("sse4.1"))) static __m128i Load8(const unsigned char* p)
    {
        return _mm_cvtepu8_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
    }

    template <bool Text>
    static ByteKinds Kinds(const unsigned char* p)
    {
        const __m128i b0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i b2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
        const __m128i top = _mm_set1_epi8(static_cast<char>(0xC0));
        const __m128i continuation = _mm_set1_epi8(static_cast<char>(0x80));
        ByteKinds k;
        k.cont = Mask(_mm_cmpeq_epi8(_mm_and_si128(b0, top), continuation));
        // Bytes 16 and 17 are bytes 14 and 15 of the load at p + 2.
        k.contAfter = (Mask(_mm_cmpeq_epi8(_mm_and_si128(b2, top), continuation)) >> 14) & 3u;
        k.ascii = ~Mask(b0) & 0xFFFFu;
        if constexpr (Text)
            k.ascii &= ~Equal(b0, 0);  // a zero byte ends file text
        k.lead2 = Equal(_mm_and_si128(b0, _mm_set1_epi8(static_cast<char>(0xE0))), 0xC0) &
                  ~Equal(_mm_and_si128(b0, _mm_set1_epi8(static_cast<char>(0xFE))), 0xC0);
        k.lead3 = Equal(_mm_and_si128(b0, _mm_set1_epi8(static_cast<char>(0xF0))), 0xE0);
        const uint64_t secondLow = Mask(_mm_cmpeq_epi8(_mm_min_epu8(b1, _mm_set1_epi8(static_cast<char>(0x9F))), b1));
        k.badLead = ((Equal(b0, 0xE0) & secondLow) | (Equal(b0, 0xED) & ~secondLow)) & 0xFFFFu;
        return k;
    }

    static uint64_t Hits(const unsigned char* p, char c)
    {
        return Mask(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8(c)));
    }

    __attribute__((target("sse4.1,popcnt"))) static size_t Write(const unsigned char* p, uint64_t starts, wchar_t* out)
    {
        const __m128i low6 = _mm_set1_epi16(0x3F);
        const __m128i zero = _mm_setzero_si128();
        wchar_t* w = out;
        for (int h = 0; h < 8; ++h, p += 8) {
            const auto m = static_cast<unsigned>(starts >> (8 * h)) & 0xFFu;
            if (m == 0)
                continue;
            const __m128i v0 = Load8(p);
            const __m128i c1 = _mm_and_si128(Load8(p + 1), low6);
            const __m128i c2 = _mm_and_si128(Load8(p + 2), low6);
            const __m128i cp2 = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(v0, _mm_set1_epi16(0x1F)), 6), c1);
            const __m128i cp3 = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(v0, 12), _mm_slli_epi16(c1, 6)), c2);
            const __m128i multi = _mm_cmpgt_epi16(v0, _mm_set1_epi16(0x7F));
            const __m128i three = _mm_cmpgt_epi16(v0, _mm_set1_epi16(0xDF));
            const __m128i cp = _mm_blendv_epi8(_mm_blendv_epi8(v0, cp2, multi), cp3, three);
            const __m128i packed = _mm_shuffle_epi8(cp, _mm_load_si128(reinterpret_cast<const __m128i*>(kPack.rows[m])));
            auto* o = reinterpret_cast<__m128i*>(w);
            _mm_storeu_si128(o, _mm_unpacklo_epi16(packed, zero));
            _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(packed, zero));
            w += __builtin_popcount(m);
        }
        return static_cast<size_t>(w - out);
    }
};

// The block's kinds from the path's vectors: the last one gives the bytes after it.
template <typename Isa, bool Text>
inline BlockMasks Classify(const unsigned char* p)
{
    ByteKinds k{};
    for (unsigned at = 0; at < kMixedBlock; at += Isa::kBytes) {
        const ByteKinds part = Isa::template Kinds<Text>(p + at);
        k.cont |= part.cont << at;
        k.ascii |= part.ascii << at;
        k.lead2 |= part.lead2 << at;
        k.lead3 |= part.lead3 << at;
        k.badLead |= part.badLead << at;
        k.contAfter = part.contAfter;
    }
    return Judge<kMixedBlock>(k);
}

template <typename Isa>
inline uint64_t Hits(const unsigned char* p, char c)
{
    uint64_t hits = 0;
    for (unsigned at = 0; at < kMixedBlock; at += Isa::kBytes)
        hits |= Isa::Hits(p + at, c) << at;
    return hits;
}

template <typename Isa, bool Text, bool Marking>
inline MixedRun DecodeBlocks(const unsigned char* p, size_t span, wchar_t* out,
                                                    const Utf8BlockMarks* marks, size_t base)
{
    static_assert(sizeof(wchar_t) == 4, "the blocks write 32-bit characters");
    MixedRun run;
    while (run.bytes + kMixedBlock <= span) {
        const unsigned char* block = p + run.bytes;
        const BlockMasks masks = Classify<Isa, Text>(block);
        if (masks.end == 0)
            break;
        if constexpr (Marking) {
            const uint64_t hits = Hits<Isa>(block, marks->mark) & masks.starts;
            for (uint64_t h = hits; h != 0; h &= h - 1) {
                const uint64_t below = (uint64_t{1} << __builtin_ctzll(h)) - 1;
                marks->Set(base + run.chars + static_cast<size_t>(__builtin_popcountll(masks.starts & below)));
            }
        }
        run.chars += Isa::Write(block, masks.starts, out + run.chars);
        run.bytes += masks.end;
        if (masks.end < kMixedBlock)
            break;  // the rest needs the byte-by-byte path
    }
    return run;
}

// One entry per path, compiled for its processor, with the loop and the block's
// steps inlined into it.
#define UTF8_MIXED_ENTRY(Isa, features)                                                                             \
    template <bool Text, bool Marking>                                                                              \
    __attribute__((target(features), flatten)) MixedRun Decode##Isa(const unsigned char* p, size_t span, wchar_t* out,      \
                                                           const Utf8BlockMarks* marks, size_t base)               \
    {                                                                                                               \
        return DecodeBlocks<Isa, Text, Marking>(p, span, out, marks, base);                                         \
    }
UTF8_MIXED_ENTRY(Avx512, "avx512f,avx512bw,bmi,bmi2,popcnt")
UTF8_MIXED_ENTRY(Avx2, "avx2,bmi,bmi2,popcnt")
UTF8_MIXED_ENTRY(Sse4, "sse4.1,popcnt")
#undef UTF8_MIXED_ENTRY

template <bool Text, bool Marking>
MixedRun DecodeOn(Utf8DecoderPath path, const unsigned char* p, size_t span, wchar_t* out,
                  const Utf8BlockMarks* marks, size_t base)
{
    switch (path) {
    case Utf8DecoderPath::Avx512:
        return DecodeAvx512<Text, Marking>(p, span, out, marks, base);
    case Utf8DecoderPath::Avx2:
        return DecodeAvx2<Text, Marking>(p, span, out, marks, base);
    case Utf8DecoderPath::Sse4:
        return DecodeSse4<Text, Marking>(p, span, out, marks, base);
    case Utf8DecoderPath::Scalar:
        break;
    }
    return {};
}

}  // namespace

bool CanDecodeMixedBlocks(Utf8DecoderPath path)
{
    // The feature names clang and GCC both know; every processor with AVX-512BW
    // also has LZCNT, which the blocks do not need.
    static const struct Features {
        bool sse4, avx2, avx512;
    } features = [] {
        __builtin_cpu_init();  // may run before the library's own start-up code
        const bool popcnt = __builtin_cpu_supports("popcnt");
        const bool bmi = __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
        const bool sse4 = popcnt && __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1");
        const bool avx2 = sse4 && bmi && __builtin_cpu_supports("avx2");
        const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
        return Features{sse4, avx2, avx512};
    }();
    switch (path) {
    case Utf8DecoderPath::Scalar:
        return true;
    case Utf8DecoderPath::Sse4:
        return features.sse4;
    case Utf8DecoderPath::Avx2:
        return features.avx2;
    case Utf8DecoderPath::Avx512:
        return features.avx512;
    }
    return false;
}

MixedRun DecodeMixedBlocks(Utf8DecoderPath path, const unsigned char* p, size_t span, wchar_t* out, bool text,
                           const Utf8BlockMarks* marks, size_t base)
{
    if (marks != nullptr)
        return text ? DecodeOn<true, true>(path, p, span, out, marks, base)
                    : DecodeOn<false, true>(path, p, span, out, marks, base);
    return text ? DecodeOn<true, false>(path, p, span, out, nullptr, base)
                : DecodeOn<false, false>(path, p, span, out, nullptr, base);
}

}  // namespace platform
#endif
