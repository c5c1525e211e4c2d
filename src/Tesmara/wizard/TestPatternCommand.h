#pragma once
// The 12-byte command block that lights the module in a test pattern while the
// intelligent-setting wizard runs; it goes to the controller manager, which passes
// words 1 and 2 to the receiving cards:
//
//   0  u32 little-endian  sub-command: 9 link check, 19 show the pattern, 17 end it
//   4  u32 big-endian     scan settings: driver polarity | scan chip polarity, the
//                         most significant byte 0xA0 while testing, 0 at the end
//   8  u32 big-endian     display flags: 0x03FF0000 | row value << 8 | pattern byte
//                         (0xF6, 0xF7, 0xF5; or 0x07 with one data line bit 0x10 << n)

#include <array>
#include <cstddef>
#include <cstdint>

namespace tesmara {

struct TestPatternCommand {
    static constexpr uint32_t kLinkCheck = 9;
    static constexpr uint32_t kShowPattern = 19;
    static constexpr uint32_t kEndPattern = 17;
    static constexpr uint8_t kTesting = 0xA0;
    static constexpr uint32_t kFlagBase = 0x03FF0000;

    uint32_t subCommand = 0;
    uint32_t scanSettings = 0;
    uint32_t displayFlags = 0;

    std::array<uint8_t, 12> Encode() const;
    static TestPatternCommand Decode(const std::array<uint8_t, 12>& bytes);

    // `word` with its most significant byte replaced.
    static uint32_t WithFirstByte(uint32_t word, uint8_t first) { return (word & 0x00FFFFFFu) | uint32_t(first) << 24; }
    static uint32_t Flags(uint32_t row, uint8_t pattern) { return kFlagBase | row << 8 | pattern; }

    bool operator==(const TestPatternCommand&) const = default;
};

}  // namespace tesmara
