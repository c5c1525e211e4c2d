#pragma once
// The 16-byte command header that starts every exchange with a sending card:
// direction, service, data address (little-endian, bytes 8-11) and data size
// (little-endian, bytes 12-13); every other byte 0. Inline: every transaction
// starts with one.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

inline std::array<uint8_t, 16> MakeCommandHeader(uint8_t direction, uint8_t service, uint32_t address, uint16_t size)
{
    std::array<uint8_t, 16> header{};
    if constexpr (std::endian::native == std::endian::little) {
        // Two whole words: the card reads the header right after it is built, and
        // byte stores under a wider read would hold that read up.
        const uint64_t first = uint64_t{direction} | (uint64_t{service} << 8);
        const uint64_t second = uint64_t{address} | (uint64_t{size} << 32);
        std::memcpy(header.data(), &first, 8);
        std::memcpy(header.data() + 8, &second, 8);
    } else {
        header[0] = direction;
        header[1] = service;
        for (int i = 0; i < 4; ++i)
            header[static_cast<size_t>(8 + i)] = static_cast<uint8_t>(address >> (8 * i));
        header[12] = static_cast<uint8_t>(size);
        header[13] = static_cast<uint8_t>(size >> 8);
    }
    return header;
}
