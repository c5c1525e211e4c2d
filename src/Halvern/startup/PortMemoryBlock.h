#pragma once
// One port's memory block of the sending card (1024 bytes):
//
//   0    two fixed 8-byte entries
//   16   8-byte element entries, one per element of the port's logic screen group
//   896  three receiver command headers of 16 bytes
//   944  the first 16 bytes of the screen name (narrow)
//   960  element count + 2 (32 bits, high byte first)
//   964  56 bytes of the text area
//   1020 CRC-16 of bytes 0-1019 (32 bits, high byte first)
//
// The parameter sector image of the card carries the same layout twice (at 0 and
// 0x400); the static members work on either.

#include "Halvern/screen/LogicScreenGroup.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PortMemoryBlock {
    static constexpr size_t kSize = 1024;
    static constexpr size_t kEntrySize = 8;
    static constexpr size_t kElementsOffset = 16;
    static constexpr size_t kHeadersOffset = 896;
    static constexpr size_t kHeaderSize = 16;
    static constexpr size_t kMaxElements = (kHeadersOffset - kElementsOffset) / kEntrySize;  // 110
    static constexpr size_t kNameOffset = 944;
    static constexpr size_t kNameSize = 16;
    static constexpr size_t kCountOffset = 960;
    static constexpr size_t kTextOffset = 964;
    static constexpr size_t kTextFieldSize = 56;
    static constexpr size_t kCrcOffset = 1020;
    static constexpr uint8_t kElementMark = 0xE0;

    // The receiver command slots are marked as the command templates are (first
    // bytes 0x98 0x3D); everything else is zero.
    PortMemoryBlock();

    uint8_t* data() { return bytes.data(); }
    const uint8_t* data() const { return bytes.data(); }

    std::array<uint8_t, kSize> bytes{};

    // m of an element entry: (n - 1) rounded up to a multiple of 32, divided by 32,
    // plus 1 (n = 1 gives 1, 2-33 give 2, 34-65 give 3); n = 0 gives 1.
    static uint8_t ElementBlockCount(uint32_t n);
    // Two entries: 0, 0, 0, 0, mark, 0x01, value low byte, value high byte.
    static void WriteFixedEntries(uint8_t* block, uint8_t mark, uint16_t first, uint16_t second);
    // Entries from byte 16: b, a, c (low 16 bits each, high byte first), 0xE0, m.
    // Only the first kMaxElements fit in front of the command headers; returns the
    // number written.
    static size_t WriteElementEntries(uint8_t* block, const std::vector<LogicScreenGroup::Element>& elements);
    // The first 16 bytes of the narrow name, zero-padded.
    static void WriteName(uint8_t* block, const std::string& narrowName);
    // Clears the 56-byte text field and copies `copied` bytes of the text area into it.
    static void WriteText(uint8_t* block, const uint8_t* text, size_t copied);
    static void WriteCount(uint8_t* block, uint32_t count);
    static void WriteCrc(uint8_t* block);
};
