#include "platform/Checksums.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#define PLATFORM_CRC_FOLDING 1
#endif

namespace platform {

namespace {

// Slicing by eight: kCrc16Tables[k][x] is the CRC of the byte x followed by k zero
// bytes, so eight bytes are folded into the CRC with eight independent look-ups
// instead of eight dependent steps.
using Crc16Tables = std::array<std::array<uint16_t, 256>, 8>;

constexpr Crc16Tables MakeCrc16Tables()
{
    Crc16Tables tables{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i << 8;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x8000u) != 0 ? (value << 1) ^ 0x1021u : value << 1;
        tables[0][i] = static_cast<uint16_t>(value);
    }
    for (size_t k = 1; k < tables.size(); ++k) {
        for (unsigned i = 0; i < 256; ++i) {
            const unsigned previous = tables[k - 1][i];
            tables[k][i] = static_cast<uint16_t>((previous << 8) ^ tables[0][previous >> 8]);
        }
    }
    return tables;
}

constexpr Crc16Tables kCrc16Tables = MakeCrc16Tables();

uint16_t Crc16Step(uint16_t crc, uint8_t byte)
{
    return static_cast<uint16_t>((crc << 8) ^ kCrc16Tables[0][(crc >> 8) ^ byte]);
}

uint16_t Crc16Sliced(uint16_t start, const uint8_t* data, size_t length)
{
    const auto& t = kCrc16Tables;
    unsigned crc = start;
    while (length >= 8) {
        // The CRC so far joins the first two bytes; the other six fold in as they are.
        crc = t[7][(crc >> 8) ^ data[0]] ^ t[6][(crc & 0xFFu) ^ data[1]] ^ t[5][data[2]] ^ t[4][data[3]] ^
              t[3][data[4]] ^ t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]];
        data += 8;
        length -= 8;
    }
    uint16_t value = static_cast<uint16_t>(crc);
    for (; length > 0; --length)
        value = Crc16Step(value, *data++);
    return value;
}

uint16_t Crc16SlicedCopy(uint8_t* to, const uint8_t* from, size_t length)
{
    if (length > 0)
        std::memcpy(to, from, length);
    return Crc16Sliced(0, from, length);
}

#ifdef PLATFORM_CRC_FOLDING

// x^n mod P for the CRC polynomial P = x^16 + x^12 + x^5 + 1, as a 16-bit value.
constexpr uint64_t PowerOfXModP(unsigned n)
{
    uint32_t value = 1;
    for (unsigned i = 0; i < n; ++i) {
        value <<= 1;
        if ((value & 0x10000u) != 0)
            value ^= 0x11021u;
    }
    return value;
}

// The low 64 bits of floor(x^80 / P), whose x^64 term is implied: with it the
// quotient of a value below x^80 by P takes one product.
constexpr uint64_t BarrettQuotient()
{
    unsigned __int128 rest = static_cast<unsigned __int128>(1) << 80;
    uint64_t quotient = 0;
    for (int bit = 80; bit >= 16; --bit) {
        if (((rest >> bit) & 1u) != 0) {
            rest ^= static_cast<unsigned __int128>(0x11021u) << (bit - 16);
            if (bit - 16 < 64)
                quotient |= uint64_t{1} << (bit - 16);
        }
    }
    return quotient;
}

constexpr uint64_t kBarrett = BarrettQuotient();

// Carry-less folding: the message is read as one polynomial, 16 bytes at a time
// with the first byte highest. A 128-bit lane L followed by n more bits becomes
// L_hi * (x^(n+64) mod P) + L_lo * (x^n mod P), which is the same polynomial
// modulo P; a constant pair holds x^(n+64) mod P in its low half and x^n mod P in
// its high half. Several lanes run side by side and meet at the end.
//
// Where the caller wants the message copied as well (a packet built around it),
// each block is stored where it was loaded from: the bytes are read once.
template <bool Copy>
uint8_t* Ahead(uint8_t* copy, size_t bytes)
{
    if constexpr (Copy)
        return copy + bytes;
    else
        return nullptr;
}

template <bool Copy>
__attribute__((target("pclmul,ssse3"))) __m128i LoadBigEndian(const uint8_t* data, uint8_t* copy)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
    if constexpr (Copy)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(copy), bytes);
    const __m128i reverse = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm_shuffle_epi8(bytes, reverse);
}

__attribute__((target("pclmul,ssse3"))) __m128i Fold(__m128i lane, __m128i constants)
{
    // High 64 bits times the low constant, low 64 bits times the high constant.
    return _mm_xor_si128(_mm_clmulepi64_si128(lane, constants, 0x01), _mm_clmulepi64_si128(lane, constants, 0x10));
}

template <unsigned Distance>
__attribute__((target("pclmul,ssse3"))) __m128i FoldConstants()
{
    constexpr auto low = static_cast<long long>(PowerOfXModP(Distance + 64));
    constexpr auto high = static_cast<long long>(PowerOfXModP(Distance));
    return _mm_set_epi64x(high, low);
}

// The end of every 128- and 256-bit fold: the whole 16-byte blocks left, one at a
// time; then the lane shrinks to 64 bits of the same remainder (its high half
// moves to x^64 mod P, twice, as the first product still reaches 15 bits past the
// low half). The CRC of those 64 bits v is v * x^16 mod P: Barrett's quotient
// q = v + the high half of v * floor(x^80 / P) leaves it as the low 16 bits of
// q * (P - x^16), since v * x^16 ends in 16 zero bits. The last bytes (fewer than
// 16) go through the table.
template <bool Copy>
__attribute__((target("pclmul,ssse3"))) uint16_t FinishFolded(__m128i lane, const uint8_t* data, size_t length,
                                                               uint8_t* copy)
{
    const __m128i by128 = FoldConstants<128>();
    while (length >= 16) {
        lane = _mm_xor_si128(Fold(lane, by128), LoadBigEndian<Copy>(data, copy));
        data += 16;
        length -= 16;
        if constexpr (Copy)
            copy += 16;
    }
    constexpr auto kX64 = static_cast<long long>(PowerOfXModP(64));
    const __m128i x64 = _mm_cvtsi64_si128(kX64);
    for (int i = 0; i < 2; ++i)
        lane = _mm_xor_si128(_mm_clmulepi64_si128(lane, x64, 0x01), _mm_move_epi64(lane));
    const __m128i barrett = _mm_cvtsi64_si128(static_cast<long long>(kBarrett));
    const __m128i quotient = _mm_xor_si128(_mm_move_epi64(lane), _mm_srli_si128(_mm_clmulepi64_si128(lane, barrett, 0x00), 8));
    const __m128i low = _mm_cvtsi32_si128(0x1021);
    const auto crc = static_cast<uint16_t>(_mm_cvtsi128_si32(_mm_clmulepi64_si128(quotient, low, 0x00)));
    if constexpr (Copy)
        std::memcpy(copy, data, length);
    return Crc16Sliced(crc, data, length);
}

// Four lanes over 64-byte steps, at least 64 bytes.
template <bool Copy>
__attribute__((target("pclmul,ssse3"))) uint16_t Crc16Folded(const uint8_t* data, size_t length, uint8_t* copy)
{
    const __m128i by512 = FoldConstants<512>();
    const __m128i by128 = FoldConstants<128>();
    __m128i a = LoadBigEndian<Copy>(data, copy);
    __m128i b = LoadBigEndian<Copy>(data + 16, Ahead<Copy>(copy, 16));
    __m128i c = LoadBigEndian<Copy>(data + 32, Ahead<Copy>(copy, 32));
    __m128i d = LoadBigEndian<Copy>(data + 48, Ahead<Copy>(copy, 48));
    size_t at = 64;
    for (; at + 64 <= length; at += 64) {
        a = _mm_xor_si128(Fold(a, by512), LoadBigEndian<Copy>(data + at, Ahead<Copy>(copy, at)));
        b = _mm_xor_si128(Fold(b, by512), LoadBigEndian<Copy>(data + at + 16, Ahead<Copy>(copy, at + 16)));
        c = _mm_xor_si128(Fold(c, by512), LoadBigEndian<Copy>(data + at + 32, Ahead<Copy>(copy, at + 32)));
        d = _mm_xor_si128(Fold(d, by512), LoadBigEndian<Copy>(data + at + 48, Ahead<Copy>(copy, at + 48)));
    }
    __m128i folded = _mm_xor_si128(Fold(a, by128), b);
    folded = _mm_xor_si128(Fold(folded, by128), c);
    folded = _mm_xor_si128(Fold(folded, by128), d);
    return FinishFolded<Copy>(folded, data + at, length - at, Ahead<Copy>(copy, at));
}

bool CanFold()
{
    static const bool supported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
    return supported;
}

// The same on 256-bit registers, two lanes each: two registers take 64 bytes per
// step with half the instructions, join into one lane and go on as above. At
// least 64 bytes.
template <bool Copy>
__attribute__((target("avx2"))) __m256i LoadBigEndianPair(const uint8_t* data, uint8_t* copy)
{
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
    if constexpr (Copy)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(copy), bytes);
    const __m256i reverse = _mm256_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7,
                                            8, 9, 10, 11, 12, 13, 14, 15);
    return _mm256_shuffle_epi8(bytes, reverse);
}

__attribute__((target("avx2,vpclmulqdq"))) __m256i FoldPair(__m256i lanes, __m256i constants)
{
    return _mm256_xor_si256(_mm256_clmulepi64_epi128(lanes, constants, 0x01),
                            _mm256_clmulepi64_epi128(lanes, constants, 0x10));
}

template <unsigned Distance>
__attribute__((target("avx2"))) __m256i PairConstants()
{
    constexpr auto low = static_cast<long long>(PowerOfXModP(Distance + 64));
    constexpr auto high = static_cast<long long>(PowerOfXModP(Distance));
    return _mm256_set_epi64x(high, low, high, low);
}

// A register whose lanes move by different distances: the first (lower) lane by
// FirstDistance, the second by SecondDistance.
template <unsigned FirstDistance, unsigned SecondDistance>
__attribute__((target("avx2"))) __m256i LaneConstants()
{
    constexpr auto firstLow = static_cast<long long>(PowerOfXModP(FirstDistance + 64));
    constexpr auto firstHigh = static_cast<long long>(PowerOfXModP(FirstDistance));
    constexpr auto secondLow = static_cast<long long>(PowerOfXModP(SecondDistance + 64));
    constexpr auto secondHigh = static_cast<long long>(PowerOfXModP(SecondDistance));
    return _mm256_set_epi64x(secondHigh, secondLow, firstHigh, firstLow);
}

template <bool Copy>
__attribute__((target("avx2,vpclmulqdq,pclmul,ssse3"))) uint16_t Crc16FoldedWide(const uint8_t* data, size_t length,
                                                                                  uint8_t* copy)
{
    const __m256i by512 = PairConstants<512>();
    __m256i first = LoadBigEndianPair<Copy>(data, copy);
    __m256i second = LoadBigEndianPair<Copy>(data + 32, Ahead<Copy>(copy, 32));
    size_t at = 64;
    for (; at + 64 <= length; at += 64) {
        first = _mm256_xor_si256(FoldPair(first, by512), LoadBigEndianPair<Copy>(data + at, Ahead<Copy>(copy, at)));
        second = _mm256_xor_si256(FoldPair(second, by512), LoadBigEndianPair<Copy>(data + at + 32, Ahead<Copy>(copy, at + 32)));
    }
    if (length - at < 16) {
        // No whole 16-byte block behind the steps (a 512-byte piece, say): each of
        // the four lanes moves straight to the end times x^16, by its own distance,
        // and their sum (below x^80) comes under P with one Barrett quotient. That
        // is three products one after the other where joining the lanes and the
        // end of FinishFolded take six, and the CRC is waited for right after.
        const __m256i sum = _mm256_xor_si256(FoldPair(first, LaneConstants<16 + 8 * 48, 16 + 8 * 32>()),
                                             FoldPair(second, LaneConstants<16 + 8 * 16, 16>()));
        const __m128i total = _mm_xor_si128(_mm256_castsi256_si128(sum), _mm256_extracti128_si256(sum, 1));
        // Clean upper register halves: legacy SSE code after this (ours or the
        // caller's) would otherwise pay for every instruction.
        _mm256_zeroupper();
        // total = high * x^16 + low with low below x^16: the CRC is low plus the
        // remainder of high * x^16, the low 16 bits of q * (P - x^16) for
        // Barrett's quotient q = high + the high half of high * floor(x^80 / P).
        const __m128i high = _mm_srli_si128(total, 2);
        const __m128i barrett = _mm_cvtsi64_si128(static_cast<long long>(kBarrett));
        const __m128i quotient = _mm_xor_si128(high, _mm_srli_si128(_mm_clmulepi64_si128(high, barrett, 0x00), 8));
        const __m128i remainder = _mm_xor_si128(_mm_clmulepi64_si128(quotient, _mm_cvtsi32_si128(0x1021), 0x00), total);
        const auto crc = static_cast<uint16_t>(_mm_cvtsi128_si32(remainder));
        if constexpr (Copy)
            std::memcpy(copy + at, data + at, length - at);
        return Crc16Sliced(crc, data + at, length - at);
    }
    const __m256i pair = _mm256_xor_si256(FoldPair(first, PairConstants<256>()), second);
    const __m128i lane =
        _mm_xor_si128(Fold(_mm256_castsi256_si128(pair), FoldConstants<128>()), _mm256_extracti128_si256(pair, 1));
    _mm256_zeroupper();  // as above
    return FinishFolded<Copy>(lane, data + at, length - at, Ahead<Copy>(copy, at));
}

// From one 64-byte step on the wide registers cost less than the narrow ones.
constexpr size_t kWideFoldFrom = 64;

bool CanFoldWide()
{
    static const bool supported = CanFold() && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("vpclmulqdq");
    return supported;
}

uint16_t Crc16Folded(const uint8_t* data, size_t length)
{
    return Crc16Folded<false>(data, length, nullptr);
}

uint16_t Crc16FoldedCopy(uint8_t* to, const uint8_t* from, size_t length)
{
    return Crc16Folded<true>(from, length, to);
}

uint16_t Crc16FoldedWide(const uint8_t* data, size_t length)
{
    return Crc16FoldedWide<false>(data, length, nullptr);
}

uint16_t Crc16FoldedWideCopy(uint8_t* to, const uint8_t* from, size_t length)
{
    return Crc16FoldedWide<true>(from, length, to);
}

// On 512-bit registers (four lanes each) the message is read in 512-byte groups of
// eight registers. It is taken as led by zero bytes up to a whole number of groups
// (leading zeros leave this CRC as it is), so the first group is loaded under byte
// masks and no bytes are left over at the end. After the loop every lane moves to
// the end of the message times x^16 at once, each by its own distance, and the sum
// (at most 79 bits) is reduced to the CRC with Barrett's method: a few independent
// products in place of the chain of 16-byte steps and table bytes of the narrower
// loops, which is what a piece of a few hundred bytes mostly waits for.
constexpr size_t kZmmRegisters = 8;
constexpr size_t kZmmGroup = 64 * kZmmRegisters;

struct ZmmFoldingConstants {
    // In each lane: low x^(d+64) mod P and high x^d mod P for the distance d.
    alignas(64) uint64_t byGroup[8];  // d = 8 * kZmmGroup
    // For register r of the last group: d = 16 + 8 * (the bytes behind the lane).
    alignas(64) uint64_t toEnd[kZmmRegisters][8];
    uint64_t barrett;  // low 64 bits of floor(x^80 / P); its x^64 term is implied
};

const ZmmFoldingConstants& ZmmFolding()
{
    static const ZmmFoldingConstants constants = [] {
        ZmmFoldingConstants c{};
        for (unsigned lane = 0; lane < 4; ++lane) {
            c.byGroup[2 * lane] = PowerOfXModP(8 * kZmmGroup + 64);
            c.byGroup[2 * lane + 1] = PowerOfXModP(8 * kZmmGroup);
            for (unsigned reg = 0; reg < kZmmRegisters; ++reg) {
                const unsigned behind = 64 * (static_cast<unsigned>(kZmmRegisters) - 1 - reg) + 16 * (3 - lane);
                c.toEnd[reg][2 * lane] = PowerOfXModP(16 + 8 * behind + 64);
                c.toEnd[reg][2 * lane + 1] = PowerOfXModP(16 + 8 * behind);
            }
        }
        c.barrett = kBarrett;
        return c;
    }();
    return constants;
}

__attribute__((target("avx512f,avx512bw"))) __m512i ReverseLanes(__m512i bytes)
{
    // Bytes 15 to 0 of every lane (the broadcast intrinsics warn wrongly with GCC 12).
    const __m512i reverse = _mm512_set4_epi32(0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F);
    return _mm512_shuffle_epi8(bytes, reverse);
}

// lanes moved on by the constants' distance, plus `plus`.
__attribute__((target("avx512f,avx512bw,vpclmulqdq"))) __m512i FoldZmm(__m512i lanes, __m512i constants, __m512i plus)
{
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(lanes, constants, 0x01),
                                     _mm512_clmulepi64_epi128(lanes, constants, 0x10), plus, 0x96);
}

// At least 1 byte. Copying, each block is stored where it was loaded from (the
// first group under the same byte masks), so the bytes are read once.
template <bool Copy>
__attribute__((target("avx512f,avx512bw,vpclmulqdq,pclmul,sse4.1"))) uint16_t Crc16FoldedZmm(const uint8_t* data,
                                                                                            size_t length,
                                                                                            uint8_t* copy)
{
    const ZmmFoldingConstants& k = ZmmFolding();
    const size_t groups = (length + kZmmGroup - 1) / kZmmGroup;
    const size_t lead = groups * kZmmGroup - length;  // zero bytes in front of the message
    // The first group starts `lead` bytes before the message; those bytes are
    // masked out, so they are neither read nor counted (nor written in the copy).
    const uintptr_t first = reinterpret_cast<uintptr_t>(data) - lead;
    const uintptr_t copyFirst = reinterpret_cast<uintptr_t>(copy) - lead;
    __m512i acc[kZmmRegisters];
    if (lead == 0) {
#pragma GCC unroll 8
        for (size_t r = 0; r < kZmmRegisters; ++r) {
            const __m512i bytes = _mm512_loadu_si512(data + 64 * r);
            if constexpr (Copy)
                _mm512_storeu_si512(copy + 64 * r, bytes);
            acc[r] = ReverseLanes(bytes);
        }
    } else {
#pragma GCC unroll 8
        for (size_t r = 0; r < kZmmRegisters; ++r) {
            const size_t start = 64 * r;
            const __mmask64 mask =
                lead >= start + 64 ? 0 : lead <= start ? ~__mmask64{0} : ~__mmask64{0} << (lead - start);
            const __m512i bytes = _mm512_maskz_loadu_epi8(mask, reinterpret_cast<const void*>(first + start));
            if constexpr (Copy)
                _mm512_mask_storeu_epi8(reinterpret_cast<void*>(copyFirst + start), mask, bytes);
            acc[r] = ReverseLanes(bytes);
        }
    }
    const uint8_t* at = data + (kZmmGroup - lead);
    uint8_t* copyAt = Ahead<Copy>(copy, kZmmGroup - lead);
    const __m512i byGroup = _mm512_load_si512(k.byGroup);
    for (size_t g = 1; g < groups; ++g, at += kZmmGroup, copyAt = Ahead<Copy>(copyAt, kZmmGroup)) {
#pragma GCC unroll 8
        for (size_t r = 0; r < kZmmRegisters; ++r) {
            const __m512i bytes = _mm512_loadu_si512(at + 64 * r);
            if constexpr (Copy)
                _mm512_storeu_si512(copyAt + 64 * r, bytes);
            acc[r] = FoldZmm(acc[r], byGroup, ReverseLanes(bytes));
        }
    }
    // Four independent sums of two registers each, then their sum.
    __m512i pairs[kZmmRegisters / 2];
#pragma GCC unroll 4
    for (size_t r = 0; r < kZmmRegisters / 2; ++r)
        pairs[r] = FoldZmm(acc[2 * r + 1], _mm512_load_si512(k.toEnd[2 * r + 1]),
                           FoldZmm(acc[2 * r], _mm512_load_si512(k.toEnd[2 * r]), _mm512_setzero_si512()));
    const __m512i sum = _mm512_ternarylogic_epi64(pairs[0], pairs[1], _mm512_xor_si512(pairs[2], pairs[3]), 0x96);
    const __m256i half =
        _mm256_xor_si256(_mm512_maskz_extracti64x4_epi64(0xF, sum, 0), _mm512_maskz_extracti64x4_epi64(0xF, sum, 1));
    const __m128i w = _mm_xor_si128(_mm256_castsi256_si128(half), _mm256_extracti128_si256(half, 1));
    // w = high * x^16 + low, low below x^16: the CRC is (high * x^16 mod P) + low,
    // and high * x^16 mod P is the low 16 bits of q * P for the quotient q.
    const __m128i high = _mm_srli_si128(w, 2);
    const __m128i barrett = _mm_cvtsi64_si128(static_cast<long long>(k.barrett));
    const __m128i quotient = _mm_xor_si128(high, _mm_srli_si128(_mm_clmulepi64_si128(high, barrett, 0x00), 8));
    const __m128i product = _mm_clmulepi64_si128(quotient, _mm_cvtsi32_si128(0x1021), 0x00);
    return static_cast<uint16_t>(_mm_cvtsi128_si32(_mm_xor_si128(product, w)));
}

uint16_t Crc16FoldedZmm(const uint8_t* data, size_t length)
{
    return Crc16FoldedZmm<false>(data, length, nullptr);
}

uint16_t Crc16FoldedZmmCopy(uint8_t* to, const uint8_t* from, size_t length)
{
    return Crc16FoldedZmm<true>(from, length, to);
}

bool CanFoldZmm()
{
    static const bool supported = CanFold() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                  __builtin_cpu_supports("vpclmulqdq");
    return supported;
}

#endif

}  // namespace

uint16_t Crc16Xmodem(const uint8_t* data, size_t length)
{
#ifdef PLATFORM_CRC_FOLDING
    // From a 64-byte block on the 512-bit fold costs about as much for any length
    // up to 512 bytes and less than every narrower way.
    if (length >= 64 && CanFoldZmm())
        return Crc16FoldedZmm(data, length);
    if (length >= kWideFoldFrom && CanFoldWide())
        return Crc16FoldedWide(data, length);
    if (length >= 64 && CanFold())
        return Crc16Folded(data, length);
#endif
    return Crc16Sliced(0, data, length);
}

uint16_t Crc16XmodemCopy(uint8_t* to, const uint8_t* from, size_t length)
{
#ifdef PLATFORM_CRC_FOLDING
    // As Crc16Xmodem; the stores ride along with the loads.
    if (length >= 64 && CanFoldZmm())
        return Crc16FoldedZmmCopy(to, from, length);
    if (length >= kWideFoldFrom && CanFoldWide())
        return Crc16FoldedWideCopy(to, from, length);
    if (length >= 64 && CanFold())
        return Crc16FoldedCopy(to, from, length);
#endif
    return Crc16SlicedCopy(to, from, length);
}

std::vector<Crc16Way> Crc16XmodemWays()
{
    std::vector<Crc16Way> ways{
        {"table", 0, [](const uint8_t* data, size_t length) { return Crc16Sliced(0, data, length); }, Crc16SlicedCopy}};
#ifdef PLATFORM_CRC_FOLDING
    if (CanFold())
        ways.push_back({"128-bit fold", 64, Crc16Folded, Crc16FoldedCopy});
    if (CanFoldWide())
        ways.push_back({"256-bit fold", 64, Crc16FoldedWide, Crc16FoldedWideCopy});
    if (CanFoldZmm())
        ways.push_back({"512-bit fold", 1, Crc16FoldedZmm, Crc16FoldedZmmCopy});
#endif
    return ways;
}

uint32_t Crc16XmodemWide(const uint8_t* data, size_t length)
{
    // Bits 16-31 of the unmasked accumulator are the high bytes of the CRC two
    // steps and one step before the end: everything older is shifted out. So the
    // CRC runs at full speed up to two bytes before the end, and the last two
    // bytes take the wide steps.
    const size_t head = length > 2 ? length - 2 : 0;
    uint32_t value = Crc16Xmodem(data, head);
    for (size_t i = head; i < length; ++i)
        value = (value << 8) ^ kCrc16Tables[0][((value >> 8) & 0xFFu) ^ data[i]];
    return value;
}

uint8_t Crc8Maxim(const uint8_t* data, size_t length)
{
    uint8_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        uint8_t byte = data[i];
        for (int bit = 0; bit < 8; ++bit) {
            const bool mix = ((crc ^ byte) & 1u) != 0;
            crc = static_cast<uint8_t>(crc >> 1);
            if (mix)
                crc ^= 0x8C;
            byte = static_cast<uint8_t>(byte >> 1);
        }
    }
    return crc;
}

}  // namespace platform
