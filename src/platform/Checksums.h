#pragma once
// The check values that the LED cards and their controller compute.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// CRC-16/XMODEM: polynomial 0x1021, initial value 0, not reflected, no final XOR.
uint16_t Crc16Xmodem(const uint8_t* data, size_t length);
// Copies `length` bytes from `from` to `to` (which must not overlap) and returns
// their Crc16Xmodem: the bytes are read once, for both.
uint16_t Crc16XmodemCopy(uint8_t* to, const uint8_t* from, size_t length);

// The same table steps on a 32-bit accumulator that is never masked:
// v = (v << 8) ^ T[((v >> 8) & 0xFF) ^ byte]. Its low 16 bits equal Crc16Xmodem.
uint32_t Crc16XmodemWide(const uint8_t* data, size_t length);

// The ways of computing Crc16Xmodem that this processor offers, the table steps
// first; Crc16Xmodem and Crc16XmodemCopy pick one by the length. Each takes
// messages of at least `shortest` bytes. For tests: every way must give the same
// value, and its copy every byte.
struct Crc16Way {
    const char* name;
    size_t shortest;
    uint16_t (*compute)(const uint8_t* data, size_t length);
    uint16_t (*copy)(uint8_t* to, const uint8_t* from, size_t length);
};
std::vector<Crc16Way> Crc16XmodemWays();

// Dallas/Maxim CRC-8: reflected polynomial 0x8C, initial value 0.
uint8_t Crc8Maxim(const uint8_t* data, size_t length);

}  // namespace platform
