#include "platform/Checksums.h"

#include <array>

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

#ifdef PLATFORM_CRC_FOLDING

// x^n mod P for the CRC polynomial P = x^16 + x^12 + x^5 + 1, as a 16-bit value.
uint64_t PowerOfXModP(unsigned n)
{
    uint32_t value = 1;
    for (unsigned i = 0; i < n; ++i) {
        value <<= 1;
        if ((value & 0x10000u) != 0)
            value ^= 0x11021u;
    }
    return value;
}

// Carry-less folding: the message is read as one polynomial, 16 bytes at a time
// with the first byte highest. Four 128-bit lanes run side by side; a lane A
// followed by 512 more bits becomes A_hi * (x^576 mod P) + A_lo * (x^512 mod P),
// which is the same polynomial modulo P. At the end the lanes fold into one, which
// is folded down to 8 bytes that run through the table as the message so far.
struct FoldingConstants {
    __m128i by512;  // low half x^(512+64) mod P, high half x^512 mod P
    __m128i by128;  // low half x^(128+64) mod P, high half x^128 mod P
    __m128i by64;   // low half x^64 mod P
};

const FoldingConstants& Folding()
{
    static const FoldingConstants constants = {
        _mm_set_epi64x(static_cast<long long>(PowerOfXModP(512)), static_cast<long long>(PowerOfXModP(576))),
        _mm_set_epi64x(static_cast<long long>(PowerOfXModP(128)), static_cast<long long>(PowerOfXModP(192))),
        _mm_set_epi64x(0, static_cast<long long>(PowerOfXModP(64))),
    };
    return constants;
}

__attribute__((target("pclmul,ssse3"))) __m128i LoadBigEndian(const uint8_t* data)
{
    const __m128i reverse = _mm_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data)), reverse);
}

__attribute__((target("pclmul,ssse3"))) __m128i Fold(__m128i lane, __m128i constants)
{
    // High 64 bits times the low constant, low 64 bits times the high constant.
    return _mm_xor_si128(_mm_clmulepi64_si128(lane, constants, 0x01), _mm_clmulepi64_si128(lane, constants, 0x10));
}

// The end of every fold: the 16-byte blocks left, one at a time, then down to 64
// bits (the high half moves to x^64 mod P, twice: the first product still reaches
// 15 bits above the low half), and the last bytes by the table.
__attribute__((target("pclmul,ssse3"))) uint16_t FinishFolded(__m128i folded, const uint8_t* data, size_t length)
{
    const FoldingConstants& k = Folding();
    while (length >= 16) {
        folded = _mm_xor_si128(Fold(folded, k.by128), LoadBigEndian(data));
        data += 16;
        length -= 16;
    }
    for (int i = 0; i < 2; ++i)
        folded = _mm_xor_si128(_mm_clmulepi64_si128(folded, k.by64, 0x01), _mm_move_epi64(folded));
    const uint64_t rest = static_cast<uint64_t>(_mm_cvtsi128_si64(folded));
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<uint8_t>(rest >> (56 - 8 * i));
    return Crc16Sliced(Crc16Sliced(0, bytes, sizeof bytes), data, length);
}

__attribute__((target("pclmul,ssse3"))) uint16_t Crc16Folded(const uint8_t* data, size_t length)
{
    const FoldingConstants& k = Folding();
    __m128i lanes[4];
    for (int i = 0; i < 4; ++i)
        lanes[i] = LoadBigEndian(data + 16 * i);
    data += 64;
    length -= 64;
    while (length >= 64) {
        for (int i = 0; i < 4; ++i)
            lanes[i] = _mm_xor_si128(Fold(lanes[i], k.by512), LoadBigEndian(data + 16 * i));
        data += 64;
        length -= 64;
    }
    __m128i folded = lanes[0];
    for (int i = 1; i < 4; ++i)
        folded = _mm_xor_si128(Fold(folded, k.by128), lanes[i]);
    return FinishFolded(folded, data, length);
}

bool CanFold()
{
    static const bool supported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
    return supported;
}

// The same folding on 256-bit registers, two 128-bit lanes each: four registers
// take 128 bytes per step, half the instructions of the 128-bit loop. At the end
// the four registers are moved to the last one's place side by side (three
// independent products instead of a chain), the two lanes join, and the 16-byte
// steps and the tail run as above.
struct WideFoldingConstants {
    // In each lane: low x^(d+64) mod P, high x^d mod P, for the distance d.
    uint64_t by1024[4];
    uint64_t by768[4];
    uint64_t by512[4];
    uint64_t by256[4];
};

void FillBothLanes(uint64_t (&lanes)[4], unsigned distance)
{
    lanes[0] = lanes[2] = PowerOfXModP(distance + 64);
    lanes[1] = lanes[3] = PowerOfXModP(distance);
}

const WideFoldingConstants& WideFolding()
{
    static const WideFoldingConstants constants = [] {
        WideFoldingConstants c{};
        FillBothLanes(c.by1024, 1024);
        FillBothLanes(c.by768, 768);
        FillBothLanes(c.by512, 512);
        FillBothLanes(c.by256, 256);
        return c;
    }();
    return constants;
}

__attribute__((target("avx2"))) __m256i LoadLanes(const uint64_t (&lanes)[4])
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes));
}

__attribute__((target("avx2"))) __m256i LoadBigEndianLanes(const uint8_t* data)
{
    const __m256i reverse = _mm256_set_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7,
                                            8, 9, 10, 11, 12, 13, 14, 15);
    return _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(data)), reverse);
}

__attribute__((target("avx2,vpclmulqdq"))) __m256i FoldLanes(__m256i lanes, __m256i constants)
{
    return _mm256_xor_si256(_mm256_clmulepi64_epi128(lanes, constants, 0x01),
                            _mm256_clmulepi64_epi128(lanes, constants, 0x10));
}

__attribute__((target("avx2,vpclmulqdq,pclmul,ssse3"))) uint16_t Crc16FoldedWide(const uint8_t* data, size_t length)
{
    const WideFoldingConstants& w = WideFolding();
    const FoldingConstants& k = Folding();
    const __m256i by1024 = LoadLanes(w.by1024);
    __m256i a = LoadBigEndianLanes(data);
    __m256i b = LoadBigEndianLanes(data + 32);
    __m256i c = LoadBigEndianLanes(data + 64);
    __m256i d = LoadBigEndianLanes(data + 96);
    data += 128;
    length -= 128;
    while (length >= 128) {
        a = _mm256_xor_si256(FoldLanes(a, by1024), LoadBigEndianLanes(data));
        b = _mm256_xor_si256(FoldLanes(b, by1024), LoadBigEndianLanes(data + 32));
        c = _mm256_xor_si256(FoldLanes(c, by1024), LoadBigEndianLanes(data + 64));
        d = _mm256_xor_si256(FoldLanes(d, by1024), LoadBigEndianLanes(data + 96));
        data += 128;
        length -= 128;
    }
    const __m256i joined =
        _mm256_xor_si256(_mm256_xor_si256(FoldLanes(a, LoadLanes(w.by768)), FoldLanes(b, LoadLanes(w.by512))),
                         _mm256_xor_si256(FoldLanes(c, LoadLanes(w.by256)), d));
    __m128i folded = _mm_xor_si128(Fold(_mm256_castsi256_si128(joined), k.by128), _mm256_extracti128_si256(joined, 1));
    // Clean upper register halves: legacy SSE code after this (ours or the caller's)
    // would otherwise pay for every instruction.
    _mm256_zeroupper();
    return FinishFolded(folded, data, length);
}

bool CanFoldWide()
{
    static const bool supported = CanFold() && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("vpclmulqdq");
    return supported;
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

uint64_t BarrettQuotient()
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
        c.barrett = BarrettQuotient();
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

// At least 1 byte.
__attribute__((target("avx512f,avx512bw,vpclmulqdq,pclmul,sse4.1"))) uint16_t Crc16FoldedZmm(const uint8_t* data,
                                                                                            size_t length)
{
    const ZmmFoldingConstants& k = ZmmFolding();
    const size_t groups = (length + kZmmGroup - 1) / kZmmGroup;
    const size_t lead = groups * kZmmGroup - length;  // zero bytes in front of the message
    // The first group starts `lead` bytes before the message; those bytes are
    // masked out, so they are neither read nor counted.
    const uintptr_t first = reinterpret_cast<uintptr_t>(data) - lead;
    __m512i acc[kZmmRegisters];
    if (lead == 0) {
#pragma GCC unroll 8
        for (size_t r = 0; r < kZmmRegisters; ++r)
            acc[r] = ReverseLanes(_mm512_loadu_si512(data + 64 * r));
    } else {
#pragma GCC unroll 8
        for (size_t r = 0; r < kZmmRegisters; ++r) {
            const size_t start = 64 * r;
            const __mmask64 mask =
                lead >= start + 64 ? 0 : lead <= start ? ~__mmask64{0} : ~__mmask64{0} << (lead - start);
            acc[r] = ReverseLanes(_mm512_maskz_loadu_epi8(mask, reinterpret_cast<const void*>(first + start)));
        }
    }
    const uint8_t* at = data + (kZmmGroup - lead);
    const __m512i byGroup = _mm512_load_si512(k.byGroup);
    for (size_t g = 1; g < groups; ++g, at += kZmmGroup) {
#pragma GCC unroll 8
        for (size_t r = 0; r < kZmmRegisters; ++r)
            acc[r] = FoldZmm(acc[r], byGroup, ReverseLanes(_mm512_loadu_si512(at + 64 * r)));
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
    // Below 256 bytes the wide registers save too little to pay for their set-up.
    if (length >= 256 && CanFoldWide())
        return Crc16FoldedWide(data, length);
    if (length >= 128 && CanFold())
        return Crc16Folded(data, length);
#endif
    return Crc16Sliced(0, data, length);
}

std::vector<Crc16Way> Crc16XmodemWays()
{
    std::vector<Crc16Way> ways{{"table", 0, [](const uint8_t* data, size_t length) { return Crc16Sliced(0, data, length); }}};
#ifdef PLATFORM_CRC_FOLDING
    if (CanFold())
        ways.push_back({"128-bit fold", 64, Crc16Folded});
    if (CanFoldWide())
        ways.push_back({"256-bit fold", 256, Crc16FoldedWide});
    if (CanFoldZmm())
        ways.push_back({"512-bit fold", 1, Crc16FoldedZmm});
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
