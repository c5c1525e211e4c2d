#pragma once
// The 16-byte command header that starts every exchange with a sending card:
// direction, service, data address (little-endian, bytes 8-11) and data size
// (little-endian, bytes 12-13); every other byte 0.

#include <array>
#include <cstddef>
#include <cstdint>

std::array<uint8_t, 16> MakeCommandHeader(uint8_t direction, uint8_t service, uint32_t address, uint16_t size);
