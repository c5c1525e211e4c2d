#pragma once
// The check values as the cards' firmware computes them: CRC-16 with polynomial
// 0x1021, initial value 0, not reflected, no final XOR, and the Dallas/Maxim
// CRC-8 (reflected polynomial 0x8C, initial value 0) of the serial number. They
// are the very functions the controller uses, from the one implementation in the
// platform layer; known-answer tests pin their values, so a mistake there cannot
// go unseen because both sides share it.

#include "platform/Checksums.h"

#include <cstddef>
#include <cstdint>

namespace sim {

inline uint16_t CardCrc16(const uint8_t* data, size_t length)
{
    return platform::Crc16Xmodem(data, length);
}

inline uint8_t CardCrc8(const uint8_t* data, size_t length)
{
    return platform::Crc8Maxim(data, length);
}

}  // namespace sim
