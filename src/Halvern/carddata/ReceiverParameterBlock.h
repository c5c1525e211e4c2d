#pragma once
// The per-card parameter image kept in the device data file and written to the
// cards: the stored card data of a box (gamma and brightness codes, point
// correction, connection order, ...).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct ReceiverParameterBlock {
    std::array<char, 64> name{};
    uint32_t value1 = 1;
    uint32_t value2 = 0;
    std::wstring boxNumberText;
    // One 16-bit field with two users: the driver load seeds a new block with the
    // box's line-board index (and links boxes to blocks by it), the point-correction
    // task then keeps the box's point-correction switch in it. The device data file
    // keeps the one field.
    uint16_t pointCorrection = 0;
    uint8_t connectionOrder = 0;
    uint8_t byte2 = 0;
    std::array<uint8_t, 3> gamma{73, 73, 73};         // first, second, third code
    std::array<uint8_t, 3> brightness{128, 128, 128};  // first, second, third code
    uint16_t value3 = 0;
    uint16_t value4 = 0;
    uint32_t value5 = 3;
    uint16_t value6 = 0;
    std::array<uint8_t, 2> bytes3{};
    std::array<uint8_t, 4> ones{1, 1, 1, 1};
    uint8_t value7 = 20;
    std::array<uint8_t, 2> kept;  // left as they are on construction
    uint8_t value8 = 5;
    uint8_t value9 = 16;
    uint32_t value10 = 0;
    uint32_t value11 = 0;
    uint8_t value12 = 0;
    std::array<uint8_t, 2048> table{};
    uint16_t value13 = 0;
    std::array<uint32_t, 5> values{};
    uint16_t value14 = 0;
};
