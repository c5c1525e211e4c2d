#pragma once
// The check values as the cards' firmware computes them, written apart from the
// controller's so that both sides cannot agree on the same mistake.

#include <cstddef>
#include <cstdint>

namespace sim {

// CRC-16 with polynomial 0x1021, initial value 0, not reflected, no final XOR.
uint16_t CardCrc16(const uint8_t* data, size_t length);

// Dallas/Maxim CRC-8 (reflected polynomial 0x8C, initial value 0) of the serial number.
uint8_t CardCrc8(const uint8_t* data, size_t length);

}  // namespace sim
