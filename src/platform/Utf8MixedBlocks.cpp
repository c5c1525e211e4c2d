#include "platform/Utf8MixedBlocks.h"

#if defined(UTF8_MIXED_BLOCKS)
#include <immintrin.h>

#include <cstdint>

namespace platform {
namespace {

// Bit k of each mask stands for byte k of the block.
struct BlockMasks {
    uint64_t starts;  // bytes that begin a character the block may decode
    uint64_t end;     // the block's bytes that are consumed: 64 and up to 2 more, or the valid prefix
};

// The 512-bit forms whose unmasked intrinsics start from an undefined register (which
// GCC 12 warns about wrongly): all lanes kept.
__attribute__((target("avx512f"))) __m512i Widen32(__m128i bytes) { return _mm512_maskz_cvtepu8_epi32(0xFFFF, bytes); }

template <unsigned Bits>
__attribute__((target("avx512f"))) __m512i ShiftLeft(__m512i lanes)
{
    return _mm512_maskz_slli_epi32(0xFFFF, lanes, Bits);
}

// Sorts the block's bytes into kinds and checks them: every continuation byte is one
// a lead before it asks for (those asked for past the block are there), no byte is of
// another kind, and no three-byte sequence is overlong or a surrogate. Where the
// block fails, only the characters before the first fault count.
template <bool Text>
__attribute__((target("avx512f,avx512bw,bmi,bmi2,lzcnt,popcnt"))) BlockMasks Classify(const unsigned char* p)
{
    const __m512i b0 = _mm512_loadu_si512(p);
    const __m512i b1 = _mm512_loadu_si512(p + 1);
    const __m512i b2 = _mm512_loadu_si512(p + 2);
    const __m512i top = _mm512_set1_epi8(static_cast<char>(0xC0));
    const __m512i continuation = _mm512_set1_epi8(static_cast<char>(0x80));
    const uint64_t cont = _mm512_cmpeq_epi8_mask(_mm512_and_si512(b0, top), continuation);
    // Bytes 64 and 65 are bytes 62 and 63 of the load at p + 2.
    const uint64_t contAfter = (_mm512_cmpeq_epi8_mask(_mm512_and_si512(b2, top), continuation) >> 62) & 3u;
    uint64_t ascii = _mm512_cmplt_epu8_mask(b0, continuation);
    if constexpr (Text)
        ascii &= _mm512_test_epi8_mask(b0, b0);  // a zero byte ends file text
    const uint64_t lead2 = _mm512_cmpge_epu8_mask(b0, _mm512_set1_epi8(static_cast<char>(0xC2))) &
                           _mm512_cmple_epu8_mask(b0, _mm512_set1_epi8(static_cast<char>(0xDF)));
    const uint64_t lead3 = _mm512_cmpeq_epi8_mask(_mm512_and_si512(b0, _mm512_set1_epi8(static_cast<char>(0xF0))),
                                                  _mm512_set1_epi8(static_cast<char>(0xE0)));
    // E0 with a second byte below A0 is overlong, ED with one from A0 on a surrogate.
    const uint64_t secondLow = _mm512_cmplt_epu8_mask(b1, _mm512_set1_epi8(static_cast<char>(0xA0)));
    const uint64_t badLead = (_mm512_cmpeq_epi8_mask(b0, _mm512_set1_epi8(static_cast<char>(0xE0))) & secondLow) |
                             (_mm512_cmpeq_epi8_mask(b0, _mm512_set1_epi8(static_cast<char>(0xED))) & ~secondLow);
    const uint64_t leads = lead2 | lead3;
    const uint64_t starts = ascii | leads;
    const uint64_t expected = (leads << 1) | (lead3 << 2);
    const uint64_t expectedAfter = (leads >> 63) | (lead3 >> 62);  // bits 64 and 65 as bits 0 and 1
    // Faults at a byte: one of no kind, a bad lead, a continuation nobody asked for.
    const uint64_t faults = ~(starts | cont) | badLead | (cont & ~expected);
    // A continuation asked for and missing breaks the character that asked for it.
    const uint64_t missing = expected & ~cont;
    if ((faults | missing) == 0 && (expectedAfter & ~contAfter) == 0)
        return {starts, 64 + static_cast<uint64_t>(__builtin_popcountll(expectedAfter))};
    uint64_t end = 64;
    if (faults != 0)
        end = static_cast<uint64_t>(__builtin_ctzll(faults));
    const uint64_t brokenAt = missing != 0 ? static_cast<uint64_t>(__builtin_ctzll(missing))
                                           : (expectedAfter & ~contAfter) != 0 ? 64 : 65;
    if (brokenAt <= end && brokenAt < 65) {
        // The character broken there begins at the last start before it.
        const uint64_t before = starts & (brokenAt == 64 ? ~uint64_t{0} : (uint64_t{1} << brokenAt) - 1);
        end = before == 0 ? 0 : 63 - static_cast<uint64_t>(__builtin_clzll(before));
    }
    return {end == 64 ? starts : starts & ((uint64_t{1} << end) - 1), end};
}

// The characters of the bytes marked in `starts` among p[0 .. 63], written to out;
// returns how many.
__attribute__((target("avx512f,avx512bw,popcnt"))) size_t WriteCharacters(const unsigned char* p, uint64_t starts,
                                                                             wchar_t* out)
{
    static_assert(sizeof(wchar_t) == 4, "the blocks write 32-bit characters");
    const __m512i low6 = _mm512_set1_epi32(0x3F);
    wchar_t* w = out;
    for (int q = 0; q < 4; ++q, p += 16) {
        const auto here = static_cast<__mmask16>(starts >> (16 * q));
        if (here == 0)
            continue;
        // The code point each byte would start: as ASCII, as a two- and a three-byte lead.
        const __m512i v0 = Widen32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
        const __m512i c1 = _mm512_and_si512(Widen32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1))), low6);
        const __m512i c2 = _mm512_and_si512(Widen32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2))), low6);
        const __m512i cp2 = _mm512_or_si512(ShiftLeft<6>(_mm512_and_si512(v0, _mm512_set1_epi32(0x1F))), c1);
        const __m512i cp3 =
            _mm512_or_si512(_mm512_or_si512(ShiftLeft<12>(_mm512_and_si512(v0, _mm512_set1_epi32(0x0F))), ShiftLeft<6>(c1)), c2);
        const __mmask16 lead2 = _mm512_cmpeq_epi32_mask(_mm512_and_si512(v0, _mm512_set1_epi32(0xE0)), _mm512_set1_epi32(0xC0));
        const __mmask16 lead3 = _mm512_cmpeq_epi32_mask(_mm512_and_si512(v0, _mm512_set1_epi32(0xF0)), _mm512_set1_epi32(0xE0));
        const __m512i cp = _mm512_mask_mov_epi32(_mm512_mask_mov_epi32(v0, lead2, cp2), lead3, cp3);
        _mm512_storeu_si512(w, _mm512_maskz_compress_epi32(here, cp));
        w += __builtin_popcount(here);
    }
    return static_cast<size_t>(w - out);
}

template <bool Text, bool Marking>
__attribute__((target("avx512f,avx512bw,bmi,bmi2,lzcnt,popcnt"))) MixedRun DecodeBlocks(const unsigned char* p,
                                                                                          size_t span, wchar_t* out,
                                                                                          const Utf8BlockMarks* marks,
                                                                                          size_t base)
{
    MixedRun run;
    while (run.bytes + kMixedBlock <= span) {
        const unsigned char* block = p + run.bytes;
        const BlockMasks masks = Classify<Text>(block);
        if (masks.end == 0)
            break;
        if constexpr (Marking) {
            const uint64_t hits =
                _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(block), _mm512_set1_epi8(marks->mark)) & masks.starts;
            for (uint64_t h = hits; h != 0; h &= h - 1) {
                const uint64_t below = (uint64_t{1} << __builtin_ctzll(h)) - 1;
                marks->Set(base + run.chars + static_cast<size_t>(__builtin_popcountll(masks.starts & below)));
            }
        }
        run.chars += WriteCharacters(block, masks.starts, out + run.chars);
        run.bytes += masks.end;
        if (masks.end < kMixedBlock)
            break;  // the rest needs the byte-by-byte path
    }
    return run;
}

}  // namespace

bool CanDecodeMixedBlocks()
{
    static const bool can = [] {
        __builtin_cpu_init();
        // Every processor with AVX-512BW has LZCNT too (and not every compiler can ask for it).
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    }();
    return can;
}

MixedRun DecodeMixedBlocks(const unsigned char* p, size_t span, wchar_t* out, bool text, const Utf8BlockMarks* marks,
                           size_t base)
{
    if (marks != nullptr)
        return text ? DecodeBlocks<true, true>(p, span, out, marks, base)
                    : DecodeBlocks<false, true>(p, span, out, marks, base);
    return text ? DecodeBlocks<true, false>(p, span, out, nullptr, base)
                : DecodeBlocks<false, false>(p, span, out, nullptr, base);
}

}  // namespace platform
#endif
