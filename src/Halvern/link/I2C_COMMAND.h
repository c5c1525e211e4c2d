#pragma once
// The 16-byte header of a receiving-card packet. On the wire every field is
// big-endian except the fill, which carries the packet serial of a read request in
// the host's own order (low byte first) and comes back unchanged in the answer;
// bytes 14-15 are the byte sum of bytes 0-13, high byte first.

#include <array>
#include <cstdint>

struct I2C_COMMAND {
    uint8_t version = 0;
    uint8_t service = 0;
    uint16_t target = 0;
    uint32_t dataAddress = 0;
    uint16_t dataSize = 0;
    uint16_t source = 0;
    uint16_t fill = 0;
    uint16_t checksum = 0;

    static constexpr int kSize = 16;

    // The wire bytes with a freshly computed checksum.
    std::array<uint8_t, kSize> Encode() const;
    // The same wire bytes stored straight into `bytes` (16 bytes).
    void EncodeInto(uint8_t* bytes) const;
    // Every field as received, the checksum included.
    static I2C_COMMAND Decode(const uint8_t* bytes);
};
