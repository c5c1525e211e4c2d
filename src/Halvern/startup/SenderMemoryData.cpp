/*
 * Holds the fixed layout of the parameter blocks and keeps each mirror's check value in step with
 * its bytes. The constructor gives every block its size from the layout table, and the other
 * methods rely on those sizes without checking them. Code that writes into a mirror directly has
 * to call RecomputeCheckValue afterwards, as SetBlock does itself.
 */
#include "Halvern/startup/SenderMemoryData.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkChecksums.h"

#include <algorithm>
#include <cstddef>

namespace {

// The position in this table is the block number used everywhere else. Transfers are whole
// 256-byte chunks, so 976 bytes need 4 chunks (1024 bytes) and 132 bytes need one, while 30720
// fills exactly 120.
const std::array<FlashBlockInfo, SenderMemoryData::kBlockCount> kBlocks = {{
    {0x81, 4096, 16, true},
    {0x90, 132, 1, true},
    {0xA0, 30720, 120, false},
    {0xB0, 30720, 120, false},
    {0xC0, 976, 4, true},
    {0xC1, 976, 4, true},
    {0xC2, 976, 4, true},
    {0xC3, 976, 4, true},
    {0xC4, 976, 4, true},
    {0xC5, 976, 4, true},
    {0xC8, 976, 4, false},
    {0xC9, 976, 4, false},
}};

// In each row the SDRAM address is the sector times 0x1000, for example 0x220 and 0x220000; change
// them together.
struct TableHeader {
    uint32_t registerAddress;
    uint32_t sdramAddress;
    uint32_t sector;
};

// Blocks 4/5, 6/7, 8/9, 10/11.
constexpr TableHeader kTableHeaders[4] = {
    {0xCA000000, 0x220000, 0x220},
    {0xCA000008, 0x222000, 0x222},
    {0xCA000018, 0x226000, 0x226},
    {0xCA00000C, 0x223000, 0x223},
};

}  // namespace

const std::array<FlashBlockInfo, SenderMemoryData::kBlockCount>& SenderMemoryData::BlockTable()
{
    return kBlocks;
}

SenderMemoryData::SenderMemoryData()
{
    for (int k = 0; k < kBlockCount; ++k)
        blocks[static_cast<size_t>(k)].assign(kBlocks[static_cast<size_t>(k)].bytes, 0);
}

uint32_t SenderMemoryData::ComputeCheckValue(int block) const
{
    const std::vector<uint8_t>& data = blocks[static_cast<size_t>(block)];
    return Crc16CcittWide(data.data(), data.size());
}

void SenderMemoryData::SetBlock(int block, const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t>& data = blocks[static_cast<size_t>(block)];
    // Clearing first keeps the tail of longer, older contents from surviving: 100 bytes put into
    // block 1 leave its last 32 bytes zero. The changed flag isn't touched here.
    std::fill(data.begin(), data.end(), uint8_t{0});
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), data.size())), data.begin());
    RecomputeCheckValue(block);
}

void SenderMemoryData::ResetForInitialisation()
{
    changed.fill(0);
    usFlashStatus.fill(kFlashNotCompared);
    bInitPending = 1;
    WriteReceiverTableHeaders();
    // Every block's check value is that of its mirror as it stands now (headers
    // included): a check value left at 0 would make a flash that already holds the
    // block look different, and it would be erased and rewritten at every start.
    for (int k = 0; k < kBlockCount; ++k)
        RecomputeCheckValue(k);
}

void SenderMemoryData::WriteReceiverTableHeaders()
{
    for (int pair = 0; pair < 4; ++pair) {
        for (int port = 0; port < 2; ++port) {
            // Pair 2 and port 1 give block 9. Both ports of a pair get the same header, and the
            // bytes from 16 on, where the entries start, are left alone.
            uint8_t* table = blocks[static_cast<size_t>(4 + 2 * pair + port)].data();
            halvern::PutBe32(table, kTableHeaders[pair].registerAddress);
            halvern::PutBe32(table + 4, kTableHeaders[pair].sdramAddress);
            halvern::PutBe32(table + 8, kTableHeaders[pair].sector);
            halvern::PutBe32(table + 12, 0);
        }
    }
}
