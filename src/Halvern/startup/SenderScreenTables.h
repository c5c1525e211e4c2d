#pragma once
// The sending card's per-port receiver tables and its 24-byte screen block, built
// from the boxes of the line boards (the first group fills port 0, every later one
// port 1).
//
// Receiver table (1024 bytes): a count word first, then one word per receiver
// index, then the check bytes:
//   0-3        the sum of the box counts of the port's logic screens (high byte first)
//   4+4i..7+4i receiver index i (0-253): fourth table byte | 0x80, third, second, first
//   1020-1021  0      1022-1023  CRC-16 of bytes 0-1019, high byte first
// Indexes without a box stay 0.
//
// Screen block (six 32-bit words): port 0 gamma (128, third, second, first code),
// port 0 brightness, port 1 gamma, port 1 brightness, the check word (0, 0, CRC-16 of
// bytes 0-15 high byte first) and the screen parameter (low byte first).

#include "Halvern/screen/BoxDesignRecord.h"
#include "Halvern/screen/LogicScreenGroup.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <vector>

struct SenderScreenTables {
    static constexpr size_t kTableSize = 1024;
    static constexpr int kTableEntries = 254;  // receiver indexes 0-253
    static constexpr size_t kEntriesOffset = 4;
    static constexpr size_t kCheckedBytes = 1020;
    static constexpr size_t kBlockSize = 24;
    static constexpr size_t kCheckWordOffset = 16;
    static constexpr size_t kScreenParamOffset = 20;
    static constexpr uint8_t kDefaultGamma = 73;
    static constexpr uint8_t kDefaultBrightness = 128;
    enum Word { Port0Gamma = 0, Port0Brightness = 1, Port1Gamma = 2, Port1Brightness = 3 };

    using Table = std::array<uint8_t, kTableSize>;

    std::array<Table, 2> portTables{};
    std::array<uint8_t, kBlockSize> screenBlock{};
    uint16_t screenParam = 0;

    void Clear();
    // fixedBrightness: the codes both ports' brightness words take instead of the boxes'.
    void Build(const std::vector<LogicScreenGroup>& groups, const std::list<BoxDesignRecord>& designs,
               const std::optional<std::array<uint8_t, 3>>& fixedBrightness);
    // word: 128, third, second, first.
    void SetWord(Word word, const std::array<uint8_t, 3>& codes);
    // Recomputes the check word and puts the screen parameter in the sixth word.
    void Seal();
    // A block read back from the card: its screen parameter is taken when the check
    // word matches and the value lies between 4 and 16.
    void TakeReadBack(const uint8_t* block);

    // The 1024-byte flash form of `length` bytes: the data, zeros, bytes 1020-1021 0
    // and the CRC-16 of bytes 0-1019 in 1022-1023, high byte first.
    static Table CheckedBlock(const uint8_t* data, size_t length);
    static void SealTable(Table& table);
    // The entry of a receiver index as the card reads it back.
    static const uint8_t* Entry(const Table& table, int index) { return table.data() + kEntriesOffset + 4u * index; }
};
