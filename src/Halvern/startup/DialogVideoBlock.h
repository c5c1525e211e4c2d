#pragma once
// The controller's video block of the sending card's memory data (64 bytes, 16-bit
// fields high byte first) and the two receiver command headers behind it, one per
// port, with data address 0xDB000000:
//
//   0-1, 2-3  row offset         4-5  port 0 Y     6-7   port 0 X
//   8-9  port 1 Y    10-11 port 1 X
//   32-33 yn   34-35 xn   36 AV flag   37 0   38-39 hid

#include <array>
#include <cstddef>
#include <cstdint>

struct DialogVideoBlock {
    static constexpr size_t kSize = 64;
    static constexpr uint32_t kHeaderAddress = 0xDB000000;
    static constexpr uint16_t kPort0DataSize = 480;

    std::array<uint8_t, kSize> bytes{};
    std::array<std::array<uint8_t, 16>, 2> headers{};
};
