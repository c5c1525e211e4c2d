#include "common/usb/sim/CardCrc.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#define SIM_CRC_CLMUL 1
#endif

namespace sim {

namespace {

constexpr uint32_t kPolynomial = 0x11021;  // x^16 + x^12 + x^5 + 1

// The remainder of each byte shifted to the top of the register, one bit at a time.
constexpr std::array<uint16_t, 256> BuildByteTable()
{
    std::array<uint16_t, 256> table{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint32_t reg = byte << 16;
        for (int bit = 23; bit >= 16; --bit) {
            if ((reg & (1u << bit)) != 0)
                reg ^= kPolynomial << (bit - 16);
        }
        table[byte] = static_cast<uint16_t>(reg);
    }
    return table;
}

constexpr std::array<uint16_t, 256> kByteTable = BuildByteTable();

uint16_t ByteWise(uint16_t crc, const uint8_t* data, size_t length)
{
    const std::array<uint16_t, 256>& table = kByteTable;
    for (size_t i = 0; i < length; ++i)
        crc = static_cast<uint16_t>((crc << 8) ^ table[static_cast<uint8_t>((crc >> 8) ^ data[i])]);
    return crc;
}

#ifdef SIM_CRC_CLMUL

// Remainder of x^n by the polynomial.
constexpr uint64_t XPowerRemainder(unsigned n)
{
    uint32_t reg = 1;
    while (n-- > 0) {
        reg <<= 1;
        if (reg >> 16)
            reg ^= kPolynomial;
    }
    return reg;
}

__attribute__((target("pclmul,ssse3"))) __m128i LoadHighFirst(const uint8_t* at)
{
    const __m128i byteSwap = _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), byteSwap);
}

__attribute__((target("pclmul,ssse3"))) __m128i MoveOn(__m128i lane, __m128i step)
{
    return _mm_xor_si128(_mm_clmulepi64_si128(lane, step, 0x01), _mm_clmulepi64_si128(lane, step, 0x10));
}

// The low 64 bits of floor(x^80 / P), whose x^64 term is implied: with it the
// quotient of an 80-bit value by P takes one product.
constexpr uint64_t BarrettFactor()
{
    unsigned __int128 dividend = static_cast<unsigned __int128>(1) << 80;
    unsigned __int128 quotient = 0;
    for (int bit = 80; bit >= 16; --bit) {
        if (((dividend >> bit) & 1u) != 0) {
            quotient |= static_cast<unsigned __int128>(1) << (bit - 16);
            dividend ^= static_cast<unsigned __int128>(kPolynomial) << (bit - 16);
        }
    }
    return static_cast<uint64_t>(quotient);
}

constexpr uint64_t kX64 = XPowerRemainder(64);
constexpr uint64_t kBarrett = BarrettFactor();

// From a lane with the remainder of the message so far to the CRC, then the bytes
// that did not fill a lane. The lane shrinks to 64 bits of the same remainder (its
// top half moves to x^64, twice, since a product reaches 15 bits past the half it
// lands in). The CRC of those 64 bits v is v * x^16 mod P: Barrett's quotient
// q = (v * floor(x^80 / P)) / x^64 = v + high half of (v * factor) leaves it as the
// low 16 bits of q * P, that is of q * (P - x^16), as v * x^16 ends in 16 zero bits.
__attribute__((target("pclmul,ssse3"))) uint16_t Reduced(__m128i lane, const uint8_t* rest, size_t restLength)
{
    const __m128i x64 = _mm_cvtsi64_si128(static_cast<long long>(kX64));
    for (int i = 0; i < 2; ++i)
        lane = _mm_xor_si128(_mm_clmulepi64_si128(lane, x64, 0x01), _mm_move_epi64(lane));
    const __m128i factor = _mm_cvtsi64_si128(static_cast<long long>(kBarrett));
    const __m128i product = _mm_clmulepi64_si128(lane, factor, 0x00);
    const __m128i quotient = _mm_xor_si128(_mm_move_epi64(lane), _mm_srli_si128(product, 8));
    const __m128i low = _mm_cvtsi64_si128(static_cast<long long>(kPolynomial & 0xFFFFu));
    const uint16_t crc = static_cast<uint16_t>(_mm_cvtsi128_si64(_mm_clmulepi64_si128(quotient, low, 0x00)));
    return ByteWise(crc, rest, restLength);
}

// Four 16-byte lanes over 64-byte steps: a lane L moved 512 bits on is
// L_high * x^576 + L_low * x^512, which keeps its remainder; the lanes meet at the
// end, 16-byte steps take what is left of whole blocks, and the last 4 bytes of
// remainder go through the byte table. At least 64 bytes.
__attribute__((target("pclmul,ssse3"))) uint16_t Folded(const uint8_t* data, size_t length)
{
    const __m128i step512 = _mm_set_epi64x(static_cast<long long>(XPowerRemainder(512)),
                                           static_cast<long long>(XPowerRemainder(576)));
    const __m128i step128 = _mm_set_epi64x(static_cast<long long>(XPowerRemainder(128)),
                                           static_cast<long long>(XPowerRemainder(192)));
    __m128i a = LoadHighFirst(data);
    __m128i b = LoadHighFirst(data + 16);
    __m128i c = LoadHighFirst(data + 32);
    __m128i d = LoadHighFirst(data + 48);
    size_t at = 64;
    for (; at + 64 <= length; at += 64) {
        a = _mm_xor_si128(MoveOn(a, step512), LoadHighFirst(data + at));
        b = _mm_xor_si128(MoveOn(b, step512), LoadHighFirst(data + at + 16));
        c = _mm_xor_si128(MoveOn(c, step512), LoadHighFirst(data + at + 32));
        d = _mm_xor_si128(MoveOn(d, step512), LoadHighFirst(data + at + 48));
    }
    __m128i lane = _mm_xor_si128(MoveOn(a, step128), b);
    lane = _mm_xor_si128(MoveOn(lane, step128), c);
    lane = _mm_xor_si128(MoveOn(lane, step128), d);
    for (; at + 16 <= length; at += 16)
        lane = _mm_xor_si128(MoveOn(lane, step128), LoadHighFirst(data + at));
    return Reduced(lane, data + at, length - at);
}

// The same on 256-bit registers (two lanes each) where the processor has them:
// two registers take 64 bytes per step with half the instructions, then join into
// one lane, which goes on 16 bytes at a time as above.
__attribute__((target("avx2"))) __m256i LoadHighFirstPair(const uint8_t* at)
{
    const __m256i byteSwap = _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9,
                                              8, 7, 6, 5, 4, 3, 2, 1, 0);
    return _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)), byteSwap);
}

__attribute__((target("avx2,vpclmulqdq"))) __m256i MoveOnPair(__m256i lanes, __m256i step)
{
    return _mm256_xor_si256(_mm256_clmulepi64_epi128(lanes, step, 0x01), _mm256_clmulepi64_epi128(lanes, step, 0x10));
}

// At least 64 bytes.
__attribute__((target("avx2,vpclmulqdq,pclmul,ssse3"))) uint16_t FoldedPairs(const uint8_t* data, size_t length)
{
    constexpr uint64_t x512 = XPowerRemainder(512);
    constexpr uint64_t x576 = XPowerRemainder(576);
    constexpr uint64_t x256 = XPowerRemainder(256);
    constexpr uint64_t x320 = XPowerRemainder(320);
    constexpr uint64_t x128 = XPowerRemainder(128);
    constexpr uint64_t x192 = XPowerRemainder(192);
    const __m256i step512 = _mm256_set_epi64x(static_cast<long long>(x512), static_cast<long long>(x576),
                                              static_cast<long long>(x512), static_cast<long long>(x576));
    const __m256i step256 = _mm256_set_epi64x(static_cast<long long>(x256), static_cast<long long>(x320),
                                              static_cast<long long>(x256), static_cast<long long>(x320));
    const __m128i step128 = _mm_set_epi64x(static_cast<long long>(x128), static_cast<long long>(x192));
    __m256i first = LoadHighFirstPair(data);
    __m256i second = LoadHighFirstPair(data + 32);
    size_t at = 64;
    for (; at + 64 <= length; at += 64) {
        first = _mm256_xor_si256(MoveOnPair(first, step512), LoadHighFirstPair(data + at));
        second = _mm256_xor_si256(MoveOnPair(second, step512), LoadHighFirstPair(data + at + 32));
    }
    const __m256i pair = _mm256_xor_si256(MoveOnPair(first, step256), second);
    __m128i lane = _mm_xor_si128(MoveOn(_mm256_castsi256_si128(pair), step128), _mm256_extracti128_si256(pair, 1));
    _mm256_zeroupper();  // no penalty for the 128-bit code that follows
    for (; at + 16 <= length; at += 16)
        lane = _mm_xor_si128(MoveOn(lane, step128), LoadHighFirst(data + at));
    return Reduced(lane, data + at, length - at);
}

// On 512-bit registers (four lanes each): eight registers of whole 64-byte blocks
// from the front, 512 bytes per step; the blocks after the last whole step
// (fewer than eight) join them as they are. Then each lane is carried to the end
// of the blocks times x^16 by its own constant, all at once, and the sum (below
// x^79) is brought under P with one Barrett quotient. The bytes behind the last
// whole block go through the byte table. At least 512 bytes.
constexpr unsigned kWideBlocks = 8;
// A block's place counted from the last whole block (0) back; the registers of a
// step with seven blocks after them reach place 14.
constexpr unsigned kPlaces = 2 * kWideBlocks - 1;

struct WideConstants {
    alignas(64) uint64_t step[8];  // every lane: x^(4096+64), x^4096
    // Place p, lane j: x^(e+64), x^e with e = 16 + 8 * (64p + 16 (3 - j)), the
    // bits behind the lane and the CRC's x^16.
    alignas(64) uint64_t place[kPlaces][8];
};

constexpr WideConstants MakeWideConstants()
{
    WideConstants c{};
    for (unsigned lane = 0; lane < 4; ++lane) {
        c.step[2 * lane] = XPowerRemainder(8 * 64 * kWideBlocks + 64);
        c.step[2 * lane + 1] = XPowerRemainder(8 * 64 * kWideBlocks);
        for (unsigned p = 0; p < kPlaces; ++p) {
            const unsigned bits = 16 + 8 * (64 * p + 16 * (3 - lane));
            c.place[p][2 * lane] = XPowerRemainder(bits + 64);
            c.place[p][2 * lane + 1] = XPowerRemainder(bits);
        }
    }
    return c;
}

constexpr WideConstants kWide = MakeWideConstants();

__attribute__((target("avx512f,avx512bw"))) __m512i LoadBlock(const uint8_t* at)
{
    // 15, 14, ..., 0 in every lane, as dwords (GCC 12 warns wrongly on the broadcasts).
    const __m512i byteSwap = _mm512_set4_epi32(0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F);
    return _mm512_shuffle_epi8(_mm512_loadu_si512(at), byteSwap);
}

// lanes * (x^hi-constant, x^lo-constant) + also.
__attribute__((target("avx512f,avx512bw,vpclmulqdq"))) __m512i Carry(__m512i lanes, const uint64_t* constants, __m512i also)
{
    const __m512i k = _mm512_load_si512(constants);
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(lanes, k, 0x01), _mm512_clmulepi64_epi128(lanes, k, 0x10),
                                     also, 0x96);
}

__attribute__((target("avx512f,avx512bw,vpclmulqdq,pclmul,sse4.1"))) uint16_t FoldedBlocks(const uint8_t* data,
                                                                                         size_t length)
{
    const size_t blocks = length / 64;
    __m512i r[kWideBlocks];
#pragma GCC unroll 8
    for (unsigned i = 0; i < kWideBlocks; ++i)
        r[i] = LoadBlock(data + 64 * i);
    size_t next = kWideBlocks;
    for (; next + kWideBlocks <= blocks; next += kWideBlocks) {
#pragma GCC unroll 8
        for (unsigned i = 0; i < kWideBlocks; ++i)
            r[i] = Carry(r[i], kWide.step, LoadBlock(data + 64 * (next + i)));
    }
    const unsigned after = static_cast<unsigned>(blocks - next);  // 0 to 7 blocks
    // Two sums side by side keep the products' chain short.
    __m512i even = _mm512_setzero_si512();
    __m512i odd = _mm512_setzero_si512();
#pragma GCC unroll 8
    for (unsigned i = 0; i < kWideBlocks; i += 2) {
        even = Carry(r[i], kWide.place[kWideBlocks - 1 - i + after], even);
        odd = Carry(r[i + 1], kWide.place[kWideBlocks - 2 - i + after], odd);
    }
    for (unsigned i = 0; i < after; ++i)
        even = Carry(LoadBlock(data + 64 * (next + i)), kWide.place[after - 1 - i], even);
    const __m512i sum = _mm512_xor_si512(even, odd);
    const __m512i halves = _mm512_xor_si512(sum, _mm512_maskz_shuffle_i64x2(0xFF, sum, sum, 0x4E));
    const __m512i lanes = _mm512_xor_si512(halves, _mm512_maskz_shuffle_i64x2(0xFF, halves, halves, 0xB1));
    const __m128i total = _mm512_maskz_extracti32x4_epi32(0xF, lanes, 0);
    // total = top * x^16 + bottom with bottom below x^16; the remainder is bottom
    // plus that of top * x^16, which is the Barrett step of Reduced above.
    const __m128i top = _mm_srli_si128(total, 2);
    const __m128i factor = _mm_cvtsi64_si128(static_cast<long long>(kBarrett));
    const __m128i quotient = _mm_xor_si128(top, _mm_srli_si128(_mm_clmulepi64_si128(top, factor, 0x00), 8));
    const __m128i low = _mm_cvtsi64_si128(static_cast<long long>(kPolynomial & 0xFFFFu));
    const __m128i remainder = _mm_xor_si128(_mm_clmulepi64_si128(quotient, low, 0x00), total);
    const uint16_t crc = static_cast<uint16_t>(_mm_cvtsi128_si32(remainder));
    return ByteWise(crc, data + 64 * blocks, length - 64 * blocks);
}

bool HasBlockClmul()
{
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("vpclmulqdq") && __builtin_cpu_supports("pclmul");
    return has;
}

bool HasClmul()
{
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
    return has;
}

bool HasWideClmul()
{
    static const bool has = HasClmul() && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("vpclmulqdq");
    return has;
}

#endif

}  // namespace

uint16_t CardCrc16(const uint8_t* data, size_t length)
{
#ifdef SIM_CRC_CLMUL
    if (length >= 64 * kWideBlocks && HasBlockClmul())
        return FoldedBlocks(data, length);
    if (length >= 192 && HasWideClmul())
        return FoldedPairs(data, length);
    if (length >= 64 && HasClmul())
        return Folded(data, length);
#endif
    return ByteWise(0, data, length);
}

std::vector<CardCrc16Way> CardCrc16Ways()
{
    std::vector<CardCrc16Way> ways{{"byte by byte", 0, [](const uint8_t* data, size_t length) { return ByteWise(0, data, length); }}};
#ifdef SIM_CRC_CLMUL
    if (HasClmul())
        ways.push_back({"128-bit fold", 64, Folded});
    if (HasWideClmul())
        ways.push_back({"256-bit fold", 192, FoldedPairs});
    if (HasBlockClmul())
        ways.push_back({"512-bit fold", 64 * kWideBlocks, FoldedBlocks});
#endif
    return ways;
}

uint8_t CardCrc8(const uint8_t* data, size_t length)
{
    // Bit-serial, as the one-wire serial number chips do it.
    uint8_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        for (int bit = 0; bit < 8; ++bit) {
            const bool feedback = ((crc ^ (data[i] >> bit)) & 1u) != 0;
            crc = static_cast<uint8_t>((crc >> 1) ^ (feedback ? 0x8C : 0x00));
        }
    }
    return crc;
}

}  // namespace sim
