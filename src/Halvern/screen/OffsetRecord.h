#pragma once
// The four stored 16-bit offsets of a controller.

#include <array>
#include <cstdint>

struct OffsetRecord {
    std::array<uint16_t, 4> offsets{};
};

// True when a equals the first stored offset, d the second, b the third and c the fourth.
bool IsSameOffsets(const OffsetRecord& record, uint16_t a, uint16_t b, uint16_t c, uint16_t d);
