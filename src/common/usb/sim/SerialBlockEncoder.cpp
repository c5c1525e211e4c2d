/*
 * Turns six serial bytes into a device id and the id into a 16-byte block: each id byte after the
 * first becomes two table codes, whose bits are then moved by a permutation. The family byte
 * reaches the block only through the CRC in byte 7.
 */
#include "common/usb/sim/SerialBlockEncoder.h"

#include "common/usb/sim/CardCrc.h"
#include "platform/LedCardFirmware.h"

namespace sim {

namespace {

// Inverse of the decoder's move: decoded bit perm[i] came from bit i of the block word.
uint32_t Unpermute(uint32_t decoded, const uint8_t* perm, int bits)
{
    uint32_t word = 0;
    for (int i = 0; i < bits; ++i) {
        if ((decoded >> perm[i]) & 1u)
            word |= 1u << i;
    }
    return word;
}

uint16_t Codes(uint8_t value, int row)
{
    return static_cast<uint16_t>((ledcard::kSerialCodeTable[row][value >> 4] << 8) | ledcard::kSerialCodeTable[row][value & 0x0F]);
}

}  // namespace

DeviceId MakeDeviceId(const SerialBytes& serial)
{
    DeviceId id{};
    id[0] = ledcard::kSerialFamilyByte;
    for (size_t i = 0; i < serial.size(); ++i)
        id[i + 1] = serial[i];
    id[7] = CardCrc8(id.data(), 7);
    return id;
}

SerialBlock EncodeSerialBlock(const DeviceId& id, int row)
{
    SerialBlock block{};
    for (int w = 0; w < 3; ++w) {
        // Round w takes id bytes 1 + 2w and 2 + 2w and fills block bytes 2 + 4w to 5 + 4w: w = 2
        // puts id[5] and id[6] into bytes 10 to 13. Bytes 0 and 1 stay 0.
        const uint32_t decoded = (static_cast<uint32_t>(Codes(id[1 + 2 * w], row)) << 16) | Codes(id[2 + 2 * w], row);
        const uint32_t word = Unpermute(decoded, ledcard::kSerialWordPermutation[w], 32);
        for (int b = 0; b < 4; ++b)
            block[2 + 4 * w + b] = static_cast<uint8_t>(word >> (24 - 8 * b));
    }
    const uint32_t half = Unpermute(Codes(id[7], row), ledcard::kSerialHalfPermutation, 16);
    block[14] = static_cast<uint8_t>(half >> 8);
    block[15] = static_cast<uint8_t>(half);
    return block;
}

}  // namespace sim
