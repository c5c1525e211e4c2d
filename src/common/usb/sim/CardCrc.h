#pragma once
// The check values as the cards' firmware computes them, written apart from the
// controller's so that both sides cannot agree on the same mistake.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

// CRC-16 with polynomial 0x1021, initial value 0, not reflected, no final XOR.
uint16_t CardCrc16(const uint8_t* data, size_t length);

// The ways of computing CardCrc16 that this processor offers, byte by byte first;
// CardCrc16 picks one by the length. Each takes messages of at least `shortest`
// bytes. For tests: every way must give the same value.
struct CardCrc16Way {
    const char* name;
    size_t shortest;
    uint16_t (*compute)(const uint8_t* data, size_t length);
};
std::vector<CardCrc16Way> CardCrc16Ways();

// Dallas/Maxim CRC-8 (reflected polynomial 0x8C, initial value 0) of the serial number.
uint8_t CardCrc8(const uint8_t* data, size_t length);

}  // namespace sim
