#include "Sorrent/SerialBlockDecoder.h"

#include "platform/Checksums.h"
#include "platform/LedCardFirmware.h"

namespace {

uint32_t Permute(uint32_t word, const uint8_t* perm, int bits)
{
    uint32_t moved = 0;
    for (int i = 0; i < bits; ++i) {
        if ((word >> i) & 1u)
            moved |= 1u << perm[i];
    }
    return moved;
}

int Column(int row, uint8_t code)
{
    for (int column = 0; column < 16; ++column) {
        if (ledcard::kSerialCodeTable[row][column] == code)
            return column;
    }
    return -1;
}

// The id bytes 1-7 from the 14 codes with one row; false when a code is not in it.
bool DecodeWithRow(const uint8_t* codes, int row, DeviceIdBytes& id)
{
    id[0] = ledcard::kSerialFamilyByte;
    for (int i = 0; i < 7; ++i) {
        const int high = Column(row, codes[2 * i]);
        const int low = Column(row, codes[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        id[static_cast<size_t>(i + 1)] = static_cast<uint8_t>((high << 4) | low);
    }
    return id[7] == platform::Crc8Maxim(id.data(), 7);
}

}  // namespace

std::optional<DeviceIdBytes> DecodeSerialBlock(const uint8_t* block)
{
    // Bytes 2-13: three big-endian 32-bit words; bytes 14-15: one 16-bit word.
    uint8_t codes[14];
    for (int w = 0; w < 3; ++w) {
        const uint8_t* p = block + 2 + 4 * w;
        const uint32_t word = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
        const uint32_t moved = Permute(word, ledcard::kSerialWordPermutation[w], 32);
        for (int b = 0; b < 4; ++b)
            codes[4 * w + b] = static_cast<uint8_t>(moved >> (24 - 8 * b));
    }
    const uint32_t half = Permute(static_cast<uint32_t>((block[14] << 8) | block[15]), ledcard::kSerialHalfPermutation, 16);
    codes[12] = static_cast<uint8_t>(half >> 8);
    codes[13] = static_cast<uint8_t>(half);

    for (int row = 0; row < 16; ++row) {
        if (Column(row, codes[0]) < 0)
            continue;
        DeviceIdBytes id{};
        if (DecodeWithRow(codes, row, id))
            return id;
    }
    return std::nullopt;
}
