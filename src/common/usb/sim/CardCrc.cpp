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
std::array<uint16_t, 256> BuildByteTable()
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

const std::array<uint16_t, 256>& ByteTable()
{
    static const std::array<uint16_t, 256> table = BuildByteTable();
    return table;
}

uint16_t ByteWise(uint16_t crc, const uint8_t* data, size_t length)
{
    const std::array<uint16_t, 256>& table = ByteTable();
    for (size_t i = 0; i < length; ++i)
        crc = static_cast<uint16_t>((crc << 8) ^ table[static_cast<uint8_t>((crc >> 8) ^ data[i])]);
    return crc;
}

#ifdef SIM_CRC_CLMUL

// Remainder of x^n by the polynomial.
uint64_t XPowerRemainder(unsigned n)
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

// Four 16-byte lanes over 64-byte steps: a lane L moved 512 bits on is
// L_high * x^576 + L_low * x^512, which keeps its remainder; the lanes meet at the
// end, 16-byte steps take what is left of whole blocks, and the last 4 bytes of
// remainder go through the byte table. At least 64 bytes.
__attribute__((target("pclmul,ssse3"))) uint16_t Folded(const uint8_t* data, size_t length)
{
    static const __m128i step512 = _mm_set_epi64x(static_cast<long long>(XPowerRemainder(512)),
                                                  static_cast<long long>(XPowerRemainder(576)));
    static const __m128i step128 = _mm_set_epi64x(static_cast<long long>(XPowerRemainder(128)),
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
    // Shrink the lane to 32 bits of the same remainder: its top 64 bits move to
    // x^64, then the top 32 of the rest to x^32, each step twice since a product
    // reaches 15 bits past the half it lands in.
    static const __m128i x64 = _mm_set_epi64x(0, static_cast<long long>(XPowerRemainder(64)));
    for (int i = 0; i < 2; ++i)
        lane = _mm_xor_si128(_mm_clmulepi64_si128(lane, x64, 0x01), _mm_move_epi64(lane));
    uint64_t value = static_cast<uint64_t>(_mm_cvtsi128_si64(lane));
    static const uint64_t x32 = XPowerRemainder(32);
    for (int i = 0; i < 2; ++i) {
        const __m128i high = _mm_cvtsi64_si128(static_cast<long long>(value >> 32));
        const uint64_t moved =
            static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_clmulepi64_si128(high, _mm_cvtsi64_si128(static_cast<long long>(x32)), 0x00)));
        value = moved ^ (value & 0xFFFFFFFFu);
    }
    const uint8_t remainder[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                                  static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    return ByteWise(ByteWise(0, remainder, 4), data + at, length - at);
}

bool HasClmul()
{
    static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
    return has;
}

#endif

}  // namespace

uint16_t CardCrc16(const uint8_t* data, size_t length)
{
#ifdef SIM_CRC_CLMUL
    if (length >= 64 && HasClmul())
        return Folded(data, length);
#endif
    return ByteWise(0, data, length);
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
