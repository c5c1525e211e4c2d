#pragma once
// The check values of the link protocol: the byte sum of a 16-byte command header
// and the CRC-16 of packet data and flash blocks.

#include <cstddef>
#include <cstdint>

// CRC-16/XMODEM (polynomial 0x1021, initial 0, not reflected, no final XOR).
uint16_t Crc16Ccitt(const uint8_t* data, size_t length);
// Copies the bytes (the areas must not overlap) and returns their CRC-16, reading
// them once for both.
uint16_t CopyWithCrc16Ccitt(uint8_t* to, const uint8_t* from, size_t length);
// The same table steps on an unmasked 32-bit accumulator; its low 16 bits are the CRC.
uint32_t Crc16CcittWide(const uint8_t* data, size_t length);

// The 16-bit sum (modulo 65536) of header bytes 0-13.
uint16_t CommandHeaderSum(const uint8_t* header);
// The same sum of the bytes of two 64-bit words, the second's top two bytes
// ignored: a header that is still in registers. The bytes pair up into four
// 16-bit lanes, which one product adds into its top lane (at most 14 * 255, so
// nothing carries out).
inline uint16_t HeaderWordSum(uint64_t first, uint64_t second)
{
    constexpr uint64_t kEvenBytes = 0x00FF00FF00FF00FFull;
    constexpr uint64_t kLanes = 0x0001000100010001ull;
    second &= 0x0000FFFFFFFFFFFFull;
    const uint64_t pairs =
        (first & kEvenBytes) + ((first >> 8) & kEvenBytes) + (second & kEvenBytes) + ((second >> 8) & kEvenBytes);
    return static_cast<uint16_t>((pairs * kLanes) >> 48);
}
// Store the sum in bytes 14-15, low byte first.
void ComputeCommandChecksum(uint8_t* header);
// Store the sum in bytes 14-15, high byte first: the order of the receiving-card
// packets on the wire.
void ComputeCommandChecksumBE(uint8_t* header);
