// The sending card's flash parameter blocks and box-design areas: synchronised
// only when they differ, on the simulated card's flash with its erase and write
// counters.

#include "LinkFixture.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkChecksums.h"
#include "platform/LedCardFirmware.h"

using namespace ledcard;

namespace {

std::vector<uint8_t> Pattern(size_t length, uint8_t seed)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(seed ^ (i * 13) ^ (i >> 7));
    return bytes;
}

}  // namespace

class FlashBlocksTest : public LinkFixture {
protected:
    sim::SimulatedFlash& Flash() { return card->Flash(); }
    uint32_t BlockAddress(int block) const { return SenderMemoryData::BlockTable()[static_cast<size_t>(block)].sector * 0x1000; }
};

TEST_F(FlashBlocksTest, BlockTable)
{
    struct Row {
        int block;
        uint32_t sector, bytes, chunks;
        bool changedFlag;
    } rows[] = {
        {0, 0x81, 4096, 16, true},  {1, 0x90, 132, 1, true},   {2, 0xA0, 30720, 120, false}, {3, 0xB0, 30720, 120, false},
        {4, 0xC0, 976, 4, true},    {5, 0xC1, 976, 4, true},   {6, 0xC2, 976, 4, true},      {7, 0xC3, 976, 4, true},
        {8, 0xC4, 976, 4, true},    {9, 0xC5, 976, 4, true},   {10, 0xC8, 976, 4, false},    {11, 0xC9, 976, 4, false},
    };
    for (const Row& row : rows) {
        const FlashBlockInfo& info = SenderMemoryData::BlockTable()[static_cast<size_t>(row.block)];
        EXPECT_EQ(info.sector, row.sector) << "block " << row.block;
        EXPECT_EQ(info.bytes, row.bytes) << "block " << row.block;
        EXPECT_EQ(info.chunks, row.chunks) << "block " << row.block;
        EXPECT_EQ(info.hasChangedFlag, row.changedFlag) << "block " << row.block;
        EXPECT_LE(info.bytes, info.chunks * 256) << "block " << row.block;
    }
    SenderMemoryData data;
    data.WriteReceiverTableHeaders();
    struct Header {
        int block;
        uint32_t reg, sdram, sector;
    } headers[] = {{4, 0xCA000000, 0x220000, 0x220}, {7, 0xCA000008, 0x222000, 0x222},
                   {8, 0xCA000018, 0x226000, 0x226}, {11, 0xCA00000C, 0x223000, 0x223}};
    for (const Header& h : headers) {
        const uint8_t* t = data.blocks[static_cast<size_t>(h.block)].data();
        EXPECT_EQ(halvern::GetBe32(t), h.reg) << "block " << h.block;
        EXPECT_EQ(halvern::GetBe32(t + 4), h.sdram) << "block " << h.block;
        EXPECT_EQ(halvern::GetBe32(t + 8), h.sector) << "block " << h.block;
        EXPECT_EQ(halvern::GetBe32(t + 12), 0u) << "block " << h.block;
    }
}

TEST_F(FlashBlocksTest, ABlockIsWrittenOnlyWhenItDiffers)
{
    SenderMemoryData& data = core->MemoryData();
    // What the card holds behind the block's 132 bytes stays as it was.
    const std::vector<uint8_t> old = Pattern(256, 0x5A);
    Flash().Program(BlockAddress(1), old.data(), old.size());
    const std::vector<uint8_t> mirror = Pattern(132, 0x21);
    data.SetBlock(1, mirror);
    Flash().ResetCounters();

    std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
    ASSERT_TRUE(core->FlashSync().SyncFlashBlock(1, true));
    EXPECT_EQ(data.usFlashStatus[1], kFlashEqual);
    EXPECT_EQ(Flash().EraseCount(0x90), 1);
    EXPECT_EQ(Flash().ProgramConflicts(), 0) << "written only after the erase";
    const std::vector<uint8_t> flash = Flash().Read(BlockAddress(1), 256);
    EXPECT_TRUE(std::equal(mirror.begin(), mirror.end(), flash.begin()));
    EXPECT_TRUE(std::equal(old.begin() + 132, old.end(), flash.begin() + 132)) << "the last 124 bytes are those read";

    Flash().ResetCounters();
    data.usFlashStatus[1] = kFlashNotCompared;
    ASSERT_TRUE(core->FlashSync().SyncFlashBlock(1, true));
    EXPECT_EQ(data.usFlashStatus[1], kFlashEqual);
    EXPECT_EQ(Flash().EraseCount(), 0) << "unchanged data: no erase";
    EXPECT_EQ(Flash().ProgramCount(), 0) << "unchanged data: no write";
}

TEST_F(FlashBlocksTest, ABlockOfSeveralSectorsIsErasedWholeAndReadBack)
{
    // Block 2 spans sectors 0xA0-0xA7 (30,720 bytes): a second content written over
    // the first must reach every sector, not only the first.
    SenderMemoryData& data = core->MemoryData();
    std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
    for (const uint8_t seed : {0x11, 0xE7}) {
        data.SetBlock(2, Pattern(30720, seed));
        data.usFlashStatus[2] = kFlashNotCompared;
        Flash().ResetCounters();
        ASSERT_TRUE(core->FlashSync().SyncFlashBlock(2, true)) << "content " << int{seed};
        EXPECT_EQ(data.usFlashStatus[2], kFlashEqual);
        for (uint32_t sector = 0xA0; sector <= 0xA7; ++sector)
            EXPECT_EQ(Flash().EraseCount(sector), 1) << "sector " << sector << ", content " << int{seed};
        EXPECT_EQ(Flash().ProgramConflicts(), 0) << "content " << int{seed};
        EXPECT_EQ(Flash().Read(BlockAddress(2), 30720), data.blocks[2]) << "content " << int{seed};
    }

    // A sector that keeps its old cells is found by the read-back: the step fails.
    Flash().ProtectSector(0xA7);
    data.SetBlock(2, Pattern(30720, 0x42));
    data.usFlashStatus[2] = kFlashNotCompared;
    EXPECT_FALSE(core->FlashSync().SyncFlashBlock(2, true));
    EXPECT_EQ(data.usFlashStatus[2], kFlashWriting) << "the failure stays at the write step";
}

TEST_F(FlashBlocksTest, FailedStepsLeaveTheirStatusAndAreRetriedNextTime)
{
    SenderMemoryData& data = core->MemoryData();
    data.SetBlock(0, Pattern(4096, 3));
    std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
    struct Row {
        const char* name;
        uint8_t service;
        uint8_t direction;
        uint16_t state;
    } rows[] = {
        {"read", kServiceSenderData, kDirectionRead, kFlashReading},
        {"erase", kServiceControlCode, kDirectionWrite, kFlashErasing},
        {"write", kServiceSenderData, kDirectionWrite, kFlashWriting},
    };
    for (const Row& row : rows) {
        Flash().ResetCounters();
        faults->FailHeaders(row.service, row.direction);
        EXPECT_FALSE(core->FlashSync().SyncFlashBlock(0, true)) << row.name << " failed: the step fails";
        EXPECT_EQ(data.usFlashStatus[0], row.state) << row.name;
        device->ClearErrors();
    }
    EXPECT_EQ(Flash().EraseCount(0x81), 1) << "only the write row got as far as the erase";

    // The changed-flag pass keeps the flag of a block that failed, and writes it next time.
    data.changed[0] = 1;
    data.bInitPending = 0;
    faults->FailHeaders(kServiceControlCode, kDirectionWrite);
    core->SyncMemoryDataBlocks();
    EXPECT_EQ(data.changed[0], 1u) << "failed erase: the change is kept";
    core->SyncMemoryDataBlocks();
    EXPECT_EQ(data.changed[0], 0u);
    EXPECT_EQ(Flash().Read(BlockAddress(0), 4096), data.blocks[0]);
}

TEST_F(FlashBlocksTest, InitialPassWithoutExtendedBlocksWritesOnlyBlockZero)
{
    SenderMemoryData& data = core->MemoryData();
    data.ResetForInitialisation();
    data.SetBlock(0, Pattern(4096, 1));
    data.SetBlock(1, Pattern(132, 2));
    data.changed[1] = 1;
    Flash().ResetCounters();
    core->SyncMemoryDataBlocks();
    EXPECT_EQ(data.bInitPending, 0u);
    EXPECT_EQ(data.usFlashStatus[0], kFlashEqual);
    EXPECT_EQ(data.usFlashStatus[1], kFlashNotCompared);
    EXPECT_EQ(Flash().EraseCount(), 1);
    EXPECT_EQ(Flash().EraseCount(0x81), 1);

    // The builders leave blocks 4-9 alone; the gamma builder still saves the device data.
    int saves = 0;
    core->LogicScreenGroups().emplace_back();
    core->Tables().BuildReceiverGammaTables(core->LogicScreenGroups(), true, [&] { ++saves; });
    core->BuildReceiverOrderTables();
    EXPECT_EQ(saves, 1);
    for (int k = 4; k <= 9; ++k)
        EXPECT_EQ(data.changed[static_cast<size_t>(k)], 0u) << "block " << k;
}

TEST_F(FlashBlocksTest, FullInitialPassThenNothingToWrite)
{
    Start(true, 2);
    SenderMemoryData& data = core->MemoryData();
    data.ResetForInitialisation();
    for (int k = 0; k < SenderMemoryData::kBlockCount; ++k)
        data.SetBlock(k, Pattern(SenderMemoryData::BlockTable()[static_cast<size_t>(k)].bytes, static_cast<uint8_t>(k)));
    core->BoxDesignList().emplace_back();
    core->BoxDesignList().back().dataBuffer = Pattern(5000, 9);
    core->BoxDesignList().back().pictureTable.assign(131072, 0x01020304);

    // The busy flag stops the pass before the next block; the pass stays pending.
    core->BusyFlag() = true;
    core->SyncMemoryDataBlocks();
    EXPECT_EQ(Flash().EraseCount(), 0);
    EXPECT_EQ(data.bInitPending, 1u);
    core->BusyFlag() = false;

    core->SyncMemoryDataBlocks();
    EXPECT_EQ(data.bInitPending, 0u);
    for (int k = 0; k < SenderMemoryData::kStatusWords; ++k)
        EXPECT_EQ(data.usFlashStatus[static_cast<size_t>(k)], kFlashEqual) << "status word " << k;
    for (int k = 0; k < SenderMemoryData::kBlockCount; ++k) {
        const std::vector<uint8_t>& mirror = data.blocks[static_cast<size_t>(k)];
        EXPECT_EQ(Flash().Read(BlockAddress(k), mirror.size()), mirror) << "block " << k;
    }
    EXPECT_EQ(Flash().ProgramConflicts(), 0);

    // Everything again: the flash already holds it all.
    Flash().ResetCounters();
    data.bInitPending = 1;
    data.usFlashStatus.fill(kFlashNotCompared);
    core->SyncMemoryDataBlocks();
    EXPECT_EQ(data.bInitPending, 0u);
    EXPECT_EQ(Flash().EraseCount(), 0) << "a second sync of unchanged data erases nothing";
    EXPECT_EQ(Flash().ProgramCount(), 0) << "a second sync of unchanged data writes nothing";
}

TEST_F(FlashBlocksTest, InitialisationKeepsTheCheckValuesOfTheTableHeaders)
{
    // The initialisation writes the receiver table headers into the mirror; their
    // check values must follow, or a flash that already holds the headers is
    // erased and rewritten on every initialisation.
    Start(true, 2);
    SenderMemoryData& data = core->MemoryData();
    data.ResetForInitialisation();
    for (int k = 4; k < SenderMemoryData::kBlockCount; ++k)
        EXPECT_EQ(data.checkValue[static_cast<size_t>(k)], data.ComputeCheckValue(k)) << "block " << k;
    core->SyncMemoryDataBlocks();
    ASSERT_EQ(data.bInitPending, 0u);
    EXPECT_EQ(Flash().Read(BlockAddress(10), 976), data.blocks[10]);

    Flash().ResetCounters();
    data.ResetForInitialisation();
    core->SyncMemoryDataBlocks();
    EXPECT_EQ(data.bInitPending, 0u);
    EXPECT_EQ(Flash().EraseCount(), 0) << "the flash already holds the headers";
    EXPECT_EQ(Flash().ProgramCount(), 0);
}

TEST_F(FlashBlocksTest, ChangingOneBoxBrightnessRewritesOnlyItsPortTable)
{
    Start(true, 2);
    SenderMemoryData& data = core->MemoryData();
    data.ResetForInitialisation();
    auto& groups = core->LogicScreenGroups();
    for (int port = 0; port < 2; ++port) {
        groups.emplace_back();
        auto screen = std::make_unique<LogicScreenRecord>();
        screen->boxOrder = 1;
        for (uint16_t i = 0; i < 3; ++i) {
            screen->boxes.emplace_back();
            screen->boxes.back().receiverIndex = i;
            screen->boxes.back().storedCardData.brightness = {10, 20, static_cast<uint8_t>(30 + i)};
            screen->boxes.back().storedCardData.gamma = {1, 2, 3};
            screen->boxes.back().storedCardData.pointCorrection = i == 1 ? 1 : 0;
            screen->boxes.back().storedCardData.connectionOrder = static_cast<uint8_t>(i + 1);
        }
        // Receiver index 250 has no room in the table and is not written.
        screen->boxes.emplace_back();
        screen->boxes.back().receiverIndex = 250;
        groups.back().screens.push_back(std::move(screen));
    }
    {
        std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
        core->Tables().BuildReceiverBrightnessTables(groups);
        core->Tables().BuildReceiverGammaTables(groups, true, {});
    }
    core->BuildReceiverOrderTables();
    const uint8_t* brightness0 = data.blocks[6].data() + 16;
    EXPECT_EQ(std::vector<uint8_t>(brightness0 + 4 * 2, brightness0 + 4 * 3), (std::vector<uint8_t>{0x80, 32, 20, 10}))
        << "entry 2: 0x80, third, second, first code";
    const uint8_t* gamma0 = data.blocks[4].data() + 16;
    EXPECT_EQ(gamma0[0], 0xFF) << "point correction off";
    EXPECT_EQ(gamma0[4], 0x80) << "point correction on";
    EXPECT_EQ(std::vector<uint8_t>(gamma0 + 1, gamma0 + 4), (std::vector<uint8_t>{3, 2, 1}));
    EXPECT_EQ(std::vector<uint8_t>(data.blocks[9].data() + 16 + 8, data.blocks[9].data() + 16 + 12),
              (std::vector<uint8_t>{0x80, 0, 0, 3}))
        << "connection order of port 1, entry 2";
    EXPECT_EQ(data.changed[6] + data.changed[7] + data.changed[4] + data.changed[5], 0u) << "written at once";
    EXPECT_EQ(data.changed[8], 1u);
    EXPECT_EQ(data.changed[9], 1u);
    EXPECT_EQ(Flash().Read(BlockAddress(7), 976), data.blocks[7]);

    // One box of port 1 changes its brightness.
    Flash().ResetCounters();
    groups[1].screens[0]->boxes.front().storedCardData.brightness[0] = 99;
    {
        std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
        core->Tables().BuildReceiverBrightnessTables(groups);
    }
    EXPECT_EQ(Flash().EraseCount(), 1);
    EXPECT_EQ(Flash().EraseCount(0xC3), 1) << "only the port 1 brightness sector";
    EXPECT_EQ(Flash().Read(BlockAddress(7) + 16, 4), (std::vector<uint8_t>{0x80, 30, 20, 99}));
}

TEST_F(FlashBlocksTest, DesignAreasAndDirectories)
{
    std::list<BoxDesignRecord>& designs = core->BoxDesignList();
    for (int n = 0; n < 3; ++n) {
        designs.emplace_back();
        designs.back().designBlock = Pattern(8192, static_cast<uint8_t>(n));
        designs.back().dataBuffer = Pattern(n == 0 ? 8192 : 100, static_cast<uint8_t>(0x40 + n));
        designs.back().localDataTable.fill(static_cast<uint8_t>(0x70 + n));
        designs.back().pictureTable.assign(131072, 0x11000000u + static_cast<uint32_t>(n));
    }
    const auto directory = SenderDesignAreaWriter::BuildDesignDirectory(designs);
    EXPECT_EQ(directory[3], 3);
    // Design 0: 8192 bytes -> 3 sectors from 0x101; design 1 at 0x104 (100 bytes -> 1 listed sector,
    // 2 used by data and table); design 2 at 0x106.
    EXPECT_EQ(std::vector<uint8_t>(directory.begin() + 4, directory.begin() + 16),
              (std::vector<uint8_t>{0x00, 0x03, 0x01, 0x01, 0x00, 0x01, 0x04, 0x01, 0x00, 0x01, 0x06, 0x01}));
    const auto pictures = SenderDesignAreaWriter::BuildPictureDirectory(designs);
    EXPECT_EQ(pictures[3], 2);
    EXPECT_EQ(std::vector<uint8_t>(pictures.begin() + 4, pictures.begin() + 12),
              (std::vector<uint8_t>{128, 0, 0x01, 0x03, 128, 0, 0x81, 0x03}));

    ASSERT_TRUE(core->WriteSenderMemoryBlocks());
    EXPECT_EQ(Flash().ProgramConflicts(), 0);
    EXPECT_EQ(Flash().Read(0x0E0000 + 2 * 0x2000, 8192), designs.back().designBlock);
    const BoxDesignRecord& second = *std::next(designs.begin());
    EXPECT_EQ(Flash().Read(0x104000, 100), second.dataBuffer);
    EXPECT_EQ(Flash().Read(0x104000 + 100, 4096), std::vector<uint8_t>(second.localDataTable.begin(), second.localDataTable.end()))
        << "the local table follows the data buffer";
    EXPECT_EQ(Flash().Read(0x101000, 8192), designs.front().dataBuffer) << "design 1 did not overwrite design 0";
    EXPECT_EQ(Flash().EraseCount(0x106), 0) << "design 2 has no design data written";
    EXPECT_EQ(Flash().Read(0x100000, 4096), std::vector<uint8_t>(directory.begin(), directory.end()));
    EXPECT_EQ(Flash().Read(0x300000, 4096), std::vector<uint8_t>(pictures.begin(), pictures.end()));

    // Unchanged data: the second pass writes nothing.
    for (int g = 12; g < 17; ++g)
        core->MemoryData().usFlashStatus[static_cast<size_t>(g)] = kFlashNotCompared;
    Flash().ResetCounters();
    ASSERT_TRUE(core->WriteSenderMemoryBlocks());
    EXPECT_EQ(Flash().EraseCount(), 0);
    EXPECT_EQ(Flash().ProgramCount(), 0);

    core->BusyFlag() = true;
    EXPECT_FALSE(core->WriteSenderMemoryBlocks()) << "busy";
}
