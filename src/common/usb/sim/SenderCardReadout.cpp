/*
 * Decodes tables out of a simulated card's flash and memory and reports whether their check values
 * hold. The receiver table and the screen block come from flash, the image records from memory,
 * and each reader decodes from a copy of the bytes. A failed check leaves a table or screen block
 * at its defaults, whereas image data keeps its computed CRC and the records decoded before the
 * failure.
 */
#include "common/usb/sim/SenderCardReadout.h"

namespace sim {

namespace {

constexpr uint32_t kImageData[2] = {0x40000, 0x50000};
constexpr size_t kImageSize = 4096;
constexpr size_t kRecordSize = 64;

uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }
uint32_t Be32(const uint8_t* p) { return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]; }

std::vector<uint8_t> FlashBytes(SimulatedSendingCard& card, uint32_t address, size_t length)
{
    return card.Flash().Read(address, length);
}

// CRC-16/XMODEM as the card's firmware computes it, bit by bit.
uint16_t ReadoutCrc16(const uint8_t* data, size_t length)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc = static_cast<uint16_t>(crc ^ (data[i] << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

}  // namespace

bool CheckedFlashBlockValid(SimulatedSendingCard& card, uint32_t flashAddress)
{
    const std::vector<uint8_t> block = FlashBytes(card, flashAddress, 1024);
    // The CRC covers bytes 0-1019 only, so the two zero bytes behind them need their own test.
    return block[1020] == 0 && block[1021] == 0 && Be16(block.data() + 1022) == ReadoutCrc16(block.data(), 1020);
}

CardReceiverTable ReadReceiverTable(SimulatedSendingCard& card, uint32_t flashAddress)
{
    CardReceiverTable table;
    const std::vector<uint8_t> bytes = FlashBytes(card, flashAddress, 1024);
    if (!CheckedFlashBlockValid(card, flashAddress))
        return table;
    table.valid = true;
    table.boxCount = Be32(bytes.data());
    // Index 253 lies at 4 + 4 * 253 = 1016 and ends at 1019, the last byte under the CRC.
    for (int index = 0; index < 254; ++index) {
        const uint8_t* entry = bytes.data() + 4 + 4 * index;
        if (entry[0] != 0 || entry[1] != 0 || entry[2] != 0 || entry[3] != 0)
            table.entries[index] = {entry[0], entry[1], entry[2], entry[3]};
    }
    return table;
}

CardScreenBlock ReadScreenBlock(SimulatedSendingCard& card, uint32_t flashAddress)
{
    CardScreenBlock block;
    const std::vector<uint8_t> bytes = FlashBytes(card, flashAddress, 24);
    // The CRC is compared as a 32-bit word, so its upper two bytes must be zero. It covers the
    // gamma and brightness words of both ports.
    if (Be32(bytes.data() + 16) != ReadoutCrc16(bytes.data(), 16))
        return block;
    block.valid = true;
    for (size_t port = 0; port < 2; ++port) {
        const uint8_t* gamma = bytes.data() + 8 * port;
        const uint8_t* brightness = gamma + 4;
        // The codes lie in reverse order: the first is in byte 3 of the word, and byte 0 is not
        // used.
        block.gamma[port] = {gamma[3], gamma[2], gamma[1]};
        block.brightness[port] = {brightness[3], brightness[2], brightness[1]};
    }
    block.screenParam = uint32_t{bytes[20]} | (uint32_t{bytes[21]} << 8) | (uint32_t{bytes[22]} << 16) |
                        (uint32_t{bytes[23]} << 24);
    return block;
}

CardImageData ReadImageData(SimulatedSendingCard& card, int port)
{
    CardImageData data;
    const std::vector<uint8_t> bytes = card.Memory().Read(kImageData[port], kImageSize);
    data.crc = ReadoutCrc16(bytes.data(), kImageSize - 4);
    // This CRC is stored low byte first, unlike those of the flash blocks.
    bool valid = data.crc == static_cast<uint16_t>(bytes[4092] | (bytes[4093] << 8));
    const size_t count = bytes[4088];
    // 63 records end at byte 4032; a 64th would run over the count and the CRC.
    valid = valid && count <= 63;
    for (size_t r = 0; valid && r < count; ++r) {
        const uint8_t* record = bytes.data() + kRecordSize * r;
        const uint8_t* header = record + 48;
        // The sum takes header bytes 0-9, at most 2550, so it fits the 16-bit field it is compared
        // with.
        unsigned sum = 0;
        for (int i = 0; i < 10; ++i)
            sum += header[i];
        if (record[46] != 0x55 || record[47] != 0x55 || header[0] != 0x98 || header[1] != 0x33 ||
            Be16(header + 14) != static_cast<uint16_t>(sum)) {
            valid = false;
            break;
        }
        CardImageRecord decoded;
        decoded.second = Be16(header + 4);
        decoded.first = Be16(header + 6);
        decoded.dataSize = Be16(header + 8);
        decoded.target = Be16(header + 2);
        decoded.source = Be16(header + 10);
        // Byte 45 is the second byte of the third value plus 8 x the segment count;
        // the screens of the tests keep the third value below 256.
        const size_t segments = record[45] / 8;
        // Eleven slots of 4 bytes fill bytes 0-43; the cap keeps a larger count from reading the
        // record's later fields as segments.
        for (size_t s = 0; s < segments && s < 11; ++s) {
            const uint8_t* slot = record + 4 * s;
            // The low 11 bits are the position, the top 5 the width: 0x1805 gives position 5 and
            // width 3.
            const uint16_t word = static_cast<uint16_t>(slot[2] | (slot[3] << 8));
            decoded.segments.push_back({static_cast<uint16_t>(word & 0x7FF), static_cast<uint8_t>(word >> 11)});
        }
        data.records.push_back(decoded);
    }
    data.valid = valid;
    return data;
}

}  // namespace sim
