#pragma once
// What the sending card's firmware reads out of its own memory and flash at start
// and while it runs: the per-port receiver tables (count word first, one word per
// receiver index 0-253, CRC-16 at the end), the screen block with its gamma and
// brightness words, the offset block, and the oldest generation's image command
// records. Each reader checks what the card checks and reports a table that fails
// as invalid, so the tests see what the card would take.

#include "common/usb/sim/SimulatedSendingCard.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace sim {

struct CardReceiverTable {
    bool valid = false;
    uint32_t boxCount = 0;
    std::map<int, std::array<uint8_t, 4>> entries;  // receiver index -> entry, non-zero entries only
};

struct CardScreenBlock {
    bool valid = false;
    std::array<std::array<uint8_t, 3>, 2> gamma{};       // per port: first, second, third code
    std::array<std::array<uint8_t, 3>, 2> brightness{};  // per port: first, second, third code
    uint32_t screenParam = 0;
};

struct CardImageRecord {
    uint16_t first = 0;
    uint16_t second = 0;
    std::vector<std::pair<uint16_t, uint8_t>> segments;  // running position, width in units of 32
    uint16_t dataSize = 0;
    uint16_t target = 0;
    uint16_t source = 0;
};

struct CardImageData {
    bool valid = false;     // count, CRC and every record header check
    uint16_t crc = 0;       // what the card computed over bytes 0-4091
    std::vector<CardImageRecord> records;
};

// A 1024-byte receiver table in the sending card's flash.
CardReceiverTable ReadReceiverTable(SimulatedSendingCard& card, uint32_t flashAddress);
// The 24-byte screen block at a flash address.
CardScreenBlock ReadScreenBlock(SimulatedSendingCard& card, uint32_t flashAddress);
// A 1024-byte checked flash block (data, zeros, CRC of bytes 0-1019 in 1022-1023): false when its CRC fails.
bool CheckedFlashBlockValid(SimulatedSendingCard& card, uint32_t flashAddress);
// The image command data of a port as it lies in the card's memory.
CardImageData ReadImageData(SimulatedSendingCard& card, int port);

}  // namespace sim
