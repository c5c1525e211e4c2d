#pragma once
// One port's receiver entry table of the sending card's memory data: 240 entries of
// 64 bytes, indexed by the card's receiver index. Entry of a box (32-bit values high
// byte first):
//
//   0      0x80 OR the box's flag byte
//   1-3    the box's three line bytes
//   4-7    the design's block value            24-27, 36-39  the same value
//   8-23   16 bytes of the design's local data table at the design index
//   28-31  the local data table value at the design index
//   32-35  0xEEFEC + 4 x design index
//   40-43  the design's 16-bit value (as a 32-bit number)
//
// A box without a design fills bytes 0-3 only; entries without a box stay zero.

#include "Halvern/screen/BoxDesignRecord.h"
#include "Halvern/screen/LogicScreenBoxRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

struct ReceiverEntryTable {
    static constexpr int kEntries = 240;
    static constexpr size_t kEntrySize = 64;
    static constexpr uint32_t kDesignTableAddress = 0xEEFEC;

    ReceiverEntryTable() : bytes(kEntries * kEntrySize, 0) {}

    uint8_t* Entry(int index) { return bytes.data() + kEntrySize * static_cast<size_t>(index); }
    const uint8_t* Entry(int index) const { return bytes.data() + kEntrySize * static_cast<size_t>(index); }
    void Clear() { std::fill(bytes.begin(), bytes.end(), uint8_t{0}); }

    // Writes the box's entry at its receiver index; a box whose index lies beyond the
    // table is left out. design is null when the box has none.
    void Fill(const LogicScreenBoxRecord& box, const BoxDesignRecord* design, int designIndex);

    std::vector<uint8_t> bytes;
};
