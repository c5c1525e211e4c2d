// The start-up of each sending-card generation on the simulated card: what the
// card holds afterwards in memory and flash, read back the way its firmware reads
// it (receiver tables, screen block, image command records with their CRC), the
// offset blocks, and the failures that must not be reported as success.

#include "LinkFixture.h"
#include "MemorySettingsStore.h"

#include "Halvern/link/LinkOperationState.h"
#include "Halvern/startup/ImageCommandData.h"
#include "Halvern/startup/SenderMemoryData.h"
#include "Halvern/startup/SenderStartup.h"
#include "platform/LedCardFirmware.h"
#include "common/usb/sim/SenderCardReadout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace {

using Bytes = std::vector<uint8_t>;

// A bitwise CRC-16/XMODEM, independent of the table form under test.
uint16_t BitwiseCrc16(const uint8_t* data, size_t length)
{
    // The value is returned without a final inversion; callers compare it directly with check
    // words stored high byte first.
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc = static_cast<uint16_t>(crc ^ (data[i] << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

// The range has to lie inside the vector; the iterators are not checked.
Bytes Slice(const std::vector<uint8_t>& bytes, size_t at, size_t length)
{
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
}

}  // namespace

// A test calls StartAs first: until then `startup` is null and the card has neither boxes nor
// settings for it. Calling it again in the same test switches to another card type.
class SenderStartupTest : public LinkFixture {
protected:
    // The device type picks the start-up path. The answer byte order matters for type 0, where 0
    // means that no flash is written.
    void StartAs(int deviceType, int answerByteOrder)
    {
        Start(false, deviceType);
        DeviceObjectSetup setup;
        setup.path = bus->PathOf(0);
        setup.deviceNumber = kDeviceNumber;
        setup.deviceType = deviceType;
        setup.answerByteOrder = answerByteOrder;
        device = new CLPC23XXChipComm(bus, setup);
        // The core is given the wrapper and not the device itself, so its requests pass through
        // `faults`, where a test can make chosen ones fail.
        faults = new ServiceFaultDevice(device);
        core->AttachDevice(faults);
        // With run mode 0 the offset writer would only show the card's values instead of writing
        // its own.
        state.runMode = 1;
        // The six middle bytes, two hex digits each, name the settings sections below: 12 34 56 78
        // 9A BC gives TQX_123456789ABC.
        core->DialogState().deviceKey = {0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0};
        settings.values[L"TQX_123456789ABC_offset/Row_Offset"] = L"5";
        settings.values[L"TQX_123456789ABC_offset/P0_X_Offset"] = L"10";
        settings.values[L"TQX_123456789ABC_offset/P0_Y_Offset"] = L"20";
        settings.values[L"TQX_123456789ABC_offset/P1_X_Offset"] = L"-3";
        // P1_Y_Offset missing: the offset keeps its value.
        core->DialogState().offsetP1Y = 7;
        BuildScreen();
        startup = std::make_unique<SenderStartup>(*core, state, settings);
        // Drops what the preparation logged, so that counts taken later belong to the test's own
        // calls.
        card->ClearLog();
    }

    // Port 0: one screen of three boxes in list order; port 1: one screen of two
    // boxes walked last to first.
    void BuildScreen()
    {
        auto& groups = core->LogicScreenGroups();
        // Clearing before resizing gives two fresh groups; resizing alone would keep screens that
        // are already there.
        groups.clear();
        groups.resize(2);
        const int counts[2] = {3, 2};
        for (size_t g = 0; g < 2; ++g) {
            auto screen = std::make_unique<LogicScreenRecord>();
            // Order 1 walks the boxes as listed, order 0 from last to first.
            screen->boxOrder = g == 0 ? 1 : 0;
            for (int i = 0; i < counts[g]; ++i) {
                LogicScreenBoxRecord box;
                box.receiverIndex = static_cast<uint16_t>(i);
                // The boxes agree on gamma and brightness on purpose: when boxes of a port
                // disagree on gamma, its word falls back to 73.
                box.storedCardData.gamma = {70, 70, 70};
                box.storedCardData.brightness = {128, 100, 64};
                // The low byte differs from box to box, so an entry read back tells which box it
                // came from.
                box.storedCardData.value3 = static_cast<uint16_t>(0x0102 + i);  // first and second table byte
                box.storedCardData.value4 = 0x0304;                             // third and fourth
                screen->boxes.push_back(box);
            }
            groups[g].screens.push_back(std::move(screen));
        }
        // The first board has byParam1 0, which sets the flag in the targets, the second has 1,
        // which does not. Widths 100, 33 and 1 become 129, 33 and 1 in the lists.
        state.lineBoards = {LineBoardPixels{0, {{0, 0, 100, 0}, {0, 16, 33, 0}}}, LineBoardPixels{1, {{64, 0, 1, 0}}}};
    }

    LinkOperationState state;
    MemorySettings settings;
    // Declared behind the state and settings passed to it, so it is destroyed before them.
    std::unique_ptr<SenderStartup> startup;
};

TEST_F(SenderStartupTest, OldestGenerationGetsImageDataOffsetsAndSendBuffers)
{
    StartAs(0, 1);
    ASSERT_EQ(startup->InitMCB(), 1) << startup->LastErrorCode();
    EXPECT_TRUE(state.boardReady);

    // The offsets came from the settings; the missing key kept its value.
    EXPECT_EQ(core->DialogState().offsetRow, 5);
    EXPECT_EQ(core->DialogState().offsetP1X, -3);
    EXPECT_EQ(core->DialogState().offsetP1Y, 7);

    for (int port = 0; port < 2; ++port) {
        const sim::CardImageData image = sim::ReadImageData(*card, port);
        ASSERT_TRUE(image.valid) << "port " << port;
        // The card's own CRC, as it reports it at 0x80180 / 0x801C0, low byte first.
        const Bytes status = card->Memory().Read(port == 0 ? 0x80180 : 0x801C0, 64);
        EXPECT_EQ(status[60] | (status[61] << 8), image.crc);
        // Three sources must agree: the CRC the card reports, the one read back from its memory,
        // and the one over the buffer the writer built.
        EXPECT_EQ(image.crc, ImageCommandData::BufferCrc(startup->ImageWriter().ImageBuffer(port)));
        // The flash copy (sectors 2 and 3) holds the same 4096 bytes.
        EXPECT_EQ(card->Flash().Read(port == 0 ? 0x2000 : 0x3000, 4096), card->Memory().Read(port == 0 ? 0x40000 : 0x50000, 4096));
    }
    const sim::CardImageData port0 = sim::ReadImageData(*card, 0);
    ASSERT_EQ(port0.records.size(), 2u);
    // byParam1 0 sets the flag: target high byte device 2 | 0x80, source 2 - 64.
    EXPECT_EQ(port0.records[0].target, 0x82FF);
    // 2 - 64 = -62, which is 0xC2 as a byte, so the source is 0xC2F0.
    EXPECT_EQ(port0.records[0].source, static_cast<uint16_t>(((2 - 64) & 0xFF) << 8 | 0xF0));
    // Width 100 is 129 pixels in the list, 4 units of 32: one segment of the chosen size fits.
    EXPECT_EQ(port0.records[0].dataSize, 4 * 32);
    // A record's first and second values are those of its window; 16 belongs to the second window
    // of port 0.
    EXPECT_EQ(port0.records[1].second, 16);
    const sim::CardImageData port1 = sim::ReadImageData(*card, 1);
    ASSERT_EQ(port1.records.size(), 1u);
    EXPECT_EQ(port1.records[0].target, 0x12FF) << "port value device number + 16, no flag";
    EXPECT_EQ(port1.records[0].first, 64);

    // The type-0 offset block: row, row, port 0 Y, X, Y, X, low byte first.
    const Bytes golden = {0x05, 0x00, 0x05, 0x00, 0x14, 0x00, 0x0A, 0x00, 0x14, 0x00, 0x0A, 0x00};
    // Port 0's Y 20 and X 10 stand twice. Port 1's own offsets, 7 and -3, have no place in this
    // block.
    EXPECT_EQ(card->Memory().Read(0x80000, 12), golden);
    EXPECT_EQ(card->Flash().Read(0x4000, 12), golden);

    // Send buffers: memory at 0x300 and 0x10300, flash at 0x300 (port 0) and 0x1300 (port 1).
    const Bytes send0 = card->Memory().Read(0x300, 256);
    const Bytes packet0 = {0x55, 0x55, 0x98, 0x3D, 0x02, 0xFF, 0x35, 0x00, 0x00, 0xCC, 0x00, 0x00, 0x42, 0xF0, 0x00, 0x00};
    EXPECT_EQ(Slice(send0, 192, 16), packet0) << "device 2, port 0, target flag 1";
    // The second packet starts at 224. Two 0x55 bytes lead, so offset 9 is header byte 7, where
    // the first packet has 0xCC.
    EXPECT_EQ(send0[224 + 9], 0xBB);
    EXPECT_EQ(Slice(send0, 0, 192), Bytes(192, 0));
    // The header bytes add up to 1033 = 0x0409; the two 0x55 bytes in front are not part of the
    // sum.
    EXPECT_EQ(Slice(send0, 192 + 16, 2), (Bytes{0x04, 0x09})) << "byte sum of header bytes 0-13, high byte first";
    EXPECT_EQ(card->Flash().Read(0x300, 256), send0);
    const Bytes send1 = card->Memory().Read(0x10300, 256);
    EXPECT_EQ(send1[192 + 4], 0xA2) << "port 1, target flag 0: bit 15 and the port bit";
    EXPECT_EQ(card->Flash().Read(0x1300, 256), send1);

    // Receiver tables in sectors 8 and 9 and the screen block in sector 10, as the card reads them.
    const sim::CardReceiverTable table0 = sim::ReadReceiverTable(*card, 0x8000);
    ASSERT_TRUE(table0.valid);
    EXPECT_EQ(table0.boxCount, 3u);
    ASSERT_EQ(table0.entries.size(), 3u);
    // An entry is value4 and then value3, high byte first, with 0x80 set in the first byte: 0x0304
    // gives 83 04 and 0x0102 gives 01 02. Box 2 has 0x0104, hence the 04 at its end.
    EXPECT_EQ(table0.entries.at(0), (std::array<uint8_t, 4>{0x83, 0x04, 0x01, 0x02}));
    EXPECT_EQ(table0.entries.at(2), (std::array<uint8_t, 4>{0x83, 0x04, 0x01, 0x04}));
    const sim::CardReceiverTable table1 = sim::ReadReceiverTable(*card, 0x9000);
    ASSERT_TRUE(table1.valid);
    EXPECT_EQ(table1.boxCount, 2u);
    const sim::CardScreenBlock block = sim::ReadScreenBlock(*card, 0xA000);
    ASSERT_TRUE(block.valid);
    EXPECT_EQ(block.gamma[0], (std::array<uint8_t, 3>{70, 70, 70}));
    // The block stores the colours backwards; the readout returns them in the order of the box
    // data.
    EXPECT_EQ(block.brightness[1], (std::array<uint8_t, 3>{128, 100, 64}));
}

TEST_F(SenderStartupTest, OldestGenerationRefusesAnImageTheCardDidNotTake)
{
    StartAs(0, 0);
    // The card's status answer carries a CRC that differs in its low byte.
    card->InjectCorruptRead(ledcard::kPipeDataIn, 2 + 60, 0x01);
    EXPECT_EQ(startup->InitMCB(), 0);
    // The code for an image the card did not take; a failed sector erase gives 2001 instead.
    EXPECT_EQ(startup->LastErrorCode(), 1000);
    EXPECT_FALSE(state.boardReady);
    EXPECT_FALSE(state.runFlag);
    EXPECT_EQ(card->ServiceCount(ledcard::kServiceSenderData), 0) << "answer byte order 0: no flash traffic";
    EXPECT_TRUE(core->DeviceLock().try_lock()) << "the device lock is released on the failure path";
    // The check above has just taken the lock, so it is given back before the fixture is torn
    // down.
    core->DeviceLock().unlock();
}

TEST_F(SenderStartupTest, TypeOneWritesTheStartupImageAndItsSectors)
{
    StartAs(1, 0);
    // Not the default 64, so the first word of the offset block below shows that the mode was
    // really taken over.
    core->DialogState().frameMode = 32;
    ASSERT_EQ(startup->InitMCB(), 1) << startup->LastErrorCode();
    const Bytes image(state.startupImage.begin(), state.startupImage.end());
    const Bytes held = card->Memory().Read(0xA70000, 3072);
    // Stops at the first byte that differs and names it, instead of reporting up to 3072 failures.
    for (size_t i = 0; i < held.size(); ++i)
        ASSERT_EQ(held[i], image[i]) << "byte " << i;
    EXPECT_EQ(card->Memory().Read(0xA70C00, 16), Bytes(16, 0)) << "only 3072 bytes are written";
    // The first two kilobytes of the image go to a sector each, 0x100 and 0x101, without a changed
    // form.
    EXPECT_EQ(card->Flash().Read(0x100000, 1024), Slice(image, 0, 1024));
    EXPECT_EQ(card->Flash().Read(0x101000, 1024), Slice(image, 1024, 1024));
    // Sector 0x102: bytes 2048-2111 in checked form; the card's offset block leads with the frame mode.
    EXPECT_TRUE(sim::CheckedFlashBlockValid(*card, 0x102000));
    // Mode, row, then Y before X for each port, high byte first: 32, 5, 20, 10, 7 and -3, which
    // reads FF FD.
    EXPECT_EQ(card->Flash().Read(0x102000, 12),
              (Bytes{0x00, 0x20, 0x00, 0x05, 0x00, 0x14, 0x00, 0x0A, 0x00, 0x07, 0xFF, 0xFD}));
    // 0xA70840 is the image start plus 2048 plus 64, directly behind the 64-byte video block.
    EXPECT_EQ(card->Memory().Read(0xA70840, 2), (Bytes{0x98, 0x3D}));
    EXPECT_EQ(card->Memory().Read(0xA70844, 4), (Bytes{0xDB, 0x00, 0x00, 0x00})) << "port 0 header behind the video block";
    const sim::CardReceiverTable table0 = sim::ReadReceiverTable(*card, 0x110000);
    ASSERT_TRUE(table0.valid);
    EXPECT_EQ(table0.boxCount, 3u);
    EXPECT_TRUE(sim::ReadReceiverTable(*card, 0x111000).valid);
    EXPECT_TRUE(sim::CheckedFlashBlockValid(*card, 0x112000));
    EXPECT_TRUE(sim::ReadScreenBlock(*card, 0x112000).valid);
}

TEST_F(SenderStartupTest, TypeOneWithAFailedEraseGoesOnButFails)
{
    StartAs(1, 0);
    faults->FailHeaders(ledcard::kServiceControlCode, ledcard::kDirectionWrite, 1, 1);  // the erase of 0x101
    EXPECT_EQ(startup->InitMCB(), 0);
    // The start-up runs to its end after the failed erase and reports the failure through the
    // result and this code.
    EXPECT_EQ(startup->LastErrorCode(), 2001);
    // 0x101 is absent because the failed request did not reach the card; the codes around it
    // arrived in ascending order.
    const std::vector<uint32_t> erased = card->ControlCodes();
    EXPECT_EQ(erased, (std::vector<uint32_t>{0x100, 0x102, 0x110, 0x111, 0x112})) << "the later sectors are still written";
    EXPECT_TRUE(sim::CheckedFlashBlockValid(*card, 0x102000));
}

TEST_F(SenderStartupTest, TypesTwoAndThreeWriteBlockZero)
{
    StartAs(2, 0);
    ASSERT_EQ(startup->InitMCB(), 1);
    const Bytes block0 = core->MemoryData().blocks[0];
    EXPECT_EQ(card->Memory().Read(0xA70000, 4096), block0);
    // The flag is still set after the start-up, with block 0 in the card's memory.
    EXPECT_EQ(core->MemoryData().bInitPending, 1u);

    StartAs(3, 0);
    const std::filesystem::path file = dumpFolder / "colour.cca";
    std::filesystem::create_directories(dumpFolder);
    {
        // The braces around this stream close the file, so all 1000 bytes are on disk before the
        // colour buffer is built.
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < 1000; ++i)
            out.put(static_cast<char>(i & 0xFF));
    }
    // There is one place per table file, and an empty path stands for no file. This call fills the
    // first place, the later one the fourth.
    startup->SetColourTableFiles({file, {}, {}, {}});
    const std::vector<uint8_t> colour = startup->BuildColourBuffer();
    EXPECT_EQ(colour[999], 999 & 0xFF);
    // A file shorter than its area is taken as far as it goes: bytes 0 to 999 come from the file,
    // 1000 to 1541 stay 0.
    EXPECT_EQ(Slice(colour, 1000, 542), Bytes(542, 0));
    EXPECT_EQ(Slice(colour, 1542, 3), (Bytes{0xFF, 0xFF, 0xFF}));
    ASSERT_EQ(startup->InitMCB(), 1);
    const Bytes written = card->Memory().Read(0xA70000, 4096);
    EXPECT_EQ(Slice(written, 2064, 4), (Bytes{0, 0, 0, 0})) << "bytes 1541 and 1540 are 0";
    // Bytes 1542 to 1544 of the buffer, all 0xFF, follow a leading 0.
    EXPECT_EQ(Slice(written, 2068, 4), (Bytes{0, 0xFF, 0xFF, 0xFF}));
    // Together with the next check this covers buffer bytes 0 to 1535, which lie without a gap
    // from 2560 to the end of the 4096-byte block.
    EXPECT_EQ(Slice(written, 2560, 512), Slice(colour, 0, 512));
    EXPECT_EQ(Slice(written, 3072, 1024), Slice(colour, 512, 1024));
    EXPECT_EQ(core->MemoryData().blocks[0], written) << "block 0 keeps the colour tables";

    // No colour files and a positive gamma table of 511 bytes: its area stays zero.
    const std::filesystem::path positive = dumpFolder / "positive.pma";
    // The stream is a temporary and closes at the end of the statement. 511 bytes are one short of
    // the 512-byte area, and unlike the short file above such a table is not used at all.
    std::ofstream(positive, std::ios::binary) << std::string(511, '\x11');
    startup->SetColourTableFiles({{}, {}, {}, positive});
    EXPECT_EQ(Slice(startup->BuildColourBuffer(), 0, 512), Bytes(512, 0));
}

// The start-up of a type-2 card builds the sender memory data from the
// controller's parameter keys and its boxes, and the detection cycle's first
// synchronisation puts exactly that into the card's flash.
TEST_F(SenderStartupTest, TypeTwoLoadsTheControllersParametersAndTheFlashTakesThem)
{
    StartAs(2, 0);
    settings.values[L"TQX_123456789ABC_Parameter/mcu_detect_flag"] = L"10";
    settings.values[L"TQX_123456789ABC_Parameter/mcu_gma"] = L"0";
    SenderMemoryData& memory = core->MemoryData();
    memory.bExtendedBlocks = 1;
    // What a previous driver left behind.
    memory.blocks[2].assign(memory.blocks[2].size(), 0x5A);
    // Entry 7 starts at 16 + 4 * 7 = 44, behind the 16-byte head. No box has that index, so the
    // start-up has to clear it.
    memory.blocks[5][16 + 4 * 7] = 0x33;
    memory.changed[6] = 1;
    // A status of "equal" left standing would claim that the flash already holds the new block 3.
    memory.usFlashStatus[3] = kFlashEqual;
    ASSERT_EQ(startup->InitMCB(), 1);

    EXPECT_EQ(Slice(memory.blocks[1], 3, 5), (Bytes{10, 0xAA, 0x0A, 0xAA, 0xA0})) << "keys, and missing keys on";
    EXPECT_EQ(memory.blocks[2], Bytes(memory.blocks[2].size(), 0));
    EXPECT_EQ(Slice(memory.blocks[10], 0, 16),
              (Bytes{0xCA, 0, 0, 0x0C, 0, 0x22, 0x30, 0, 0, 0, 0x02, 0x23, 0, 0, 0, 0}));
    // Entries start behind the 16-byte head and take four bytes, placed by receiver index: box 2
    // stands at 24 and ends in 0x04.
    for (uint8_t i = 0; i < 3; ++i)
        EXPECT_EQ(Slice(memory.blocks[10], 16 + 4u * i, 4), (Bytes{0x83, 0x04, 0x01, static_cast<uint8_t>(0x02 + i)}));
    // Walking the boxes backwards does not move them: box 1 is still entry 1.
    EXPECT_EQ(Slice(memory.blocks[11], 16 + 4, 4), (Bytes{0x83, 0x04, 0x01, 0x03})) << "port 1, walked last to first";
    EXPECT_EQ(Slice(memory.blocks[4], 16, 4), (Bytes{0xFF, 70, 70, 70}));
    // The brightness {128, 100, 64} stands backwards behind 0x80, like the colours in the screen
    // block.
    EXPECT_EQ(Slice(memory.blocks[7], 16 + 4, 4), (Bytes{0x80, 64, 100, 128}));
    EXPECT_EQ(Slice(memory.blocks[5], 16 + 4 * 7, 4), Bytes(4, 0)) << "no box: the entry starts empty";
    for (int k = 0; k < SenderMemoryData::kBlockCount; ++k) {
        SCOPED_TRACE(k);
        // The stored check value must match the contents as they are now, and "not compared"
        // leaves it to the next synchronisation to look at the flash.
        EXPECT_EQ(memory.checkValue[static_cast<size_t>(k)], memory.ComputeCheckValue(k));
        EXPECT_EQ(memory.changed[static_cast<size_t>(k)], 0u);
        EXPECT_EQ(memory.usFlashStatus[static_cast<size_t>(k)], kFlashNotCompared);
    }
    EXPECT_EQ(memory.bInitPending, 1u);

    // The parameter block and the other blocks are synchronised by separate calls; the loop below
    // needs both to have run.
    core->SyncParameterBlock();
    core->SyncMemoryDataBlocks();
    for (int k = 0; k < SenderMemoryData::kBlockCount; ++k) {
        SCOPED_TRACE(k);
        const FlashBlockInfo& info = SenderMemoryData::BlockTable()[static_cast<size_t>(k)];
        EXPECT_EQ(memory.usFlashStatus[static_cast<size_t>(k)], kFlashEqual);
        // A sector number times 0x1000 is its flash address. The comparison covers length and
        // contents, so the table's byte count must also equal the block's size.
        EXPECT_EQ(card->Flash().Read(info.sector * 0x1000, info.bytes), memory.blocks[static_cast<size_t>(k)]);
    }
}

TEST_F(SenderStartupTest, OffsetsOfGenerationTwoGoToMemoryAndBlockZero)
{
    StartAs(2, 0);
    // The offsets are set by hand because InitMCB, which would read them from the settings, is not
    // called here.
    core->DialogState().offsetRow = 5;
    core->DialogState().offsetP0X = 10;
    core->DialogState().offsetP0Y = 20;
    core->DialogState().offsetP1X = 1;
    core->DialogState().offsetP1Y = 2;
    SenderOffsetWriter& writer = startup->OffsetWriter();
    ASSERT_EQ(writer.WriteControlRegisterCMD(true), 1);
    // The default mode 64, row 5, then port 0 with Y 20 and X 10, and port 1 with Y 2 and X 1.
    const Bytes block = {0x00, 0x40, 0x00, 0x05, 0x00, 0x14, 0x00, 0x0A, 0x00, 0x02, 0x00, 0x01};
    EXPECT_EQ(card->Memory().Read(0xA70800, 12), block);
    // The same bytes are kept at offset 2048 of block 0, and the flash has them at 0x81000 +
    // 0x800.
    EXPECT_EQ(Slice(core->MemoryData().blocks[0], 2048, 12), block);
    EXPECT_EQ(core->MemoryData().changed[0], 0u) << "block 0 written to sector 0x81";
    EXPECT_EQ(card->Flash().Read(0x81800, 12), block);

    // Up to date: nothing is written.
    card->ClearLog();
    // Counted after the log was cleared, so the later comparison shows whether the call wrote
    // anything.
    const int writes = card->ServiceCount(ledcard::kServiceWriteMemory);
    ASSERT_EQ(writer.WriteControlRegisterCMD(false), 1);
    EXPECT_EQ(card->ServiceCount(ledcard::kServiceWriteMemory), writes);

    // A memory write the card did not take is a failure, not "done".
    core->DialogState().offsetRow = 6;
    faults->FailHeaders(ledcard::kServiceWriteMemory, ledcard::kDirectionWrite);
    // The new row has not reached the card, and the failed call must not record the card as up to
    // date.
    EXPECT_EQ(writer.WriteControlRegisterCMD(true), 0);
    // The next call sees the card out of date and writes again.
    EXPECT_EQ(writer.WriteControlRegisterCMD(false), 1);
    EXPECT_EQ(card->Memory().Read(0xA70802, 2), (Bytes{0x00, 0x06}));
}

TEST_F(SenderStartupTest, TypeOneOffsetsWithAFailedEraseAreRetried)
{
    StartAs(1, 0);
    // A full start-up first, so that sector 0x102 holds a valid block with row 5 that the failed
    // erase leaves standing.
    ASSERT_EQ(startup->InitMCB(), 1);
    core->DialogState().offsetRow = 9;
    faults->FailHeaders(ledcard::kServiceControlCode, ledcard::kDirectionWrite);
    EXPECT_EQ(startup->OffsetWriter().WriteControlRegisterCMD(true), 0) << "the flash copy was not written";
    EXPECT_EQ(card->Memory().Read(0xA70802, 2), (Bytes{0x00, 0x09})) << "the card's memory took the offsets";
    EXPECT_EQ(card->Flash().Read(0x102002, 2), (Bytes{0x00, 0x05}));
    // The card's memory is current, but the flash is not: the periodic call repairs it.
    EXPECT_EQ(startup->OffsetWriter().WriteControlRegisterCMD(false), 1);
    // The repair cannot rest on comparing the card's memory, which already had 9; the writer has
    // to remember that the flash copy is due.
    EXPECT_EQ(card->Flash().Read(0x102002, 2), (Bytes{0x00, 0x09}));
    EXPECT_TRUE(sim::CheckedFlashBlockValid(*card, 0x102000));
}

TEST_F(SenderStartupTest, TypeZeroInScanModeOnlyShowsTheCardsOffsets)
{
    StartAs(0, 0);
    state.runMode = 0;
    // Low byte first: row 1 twice, then Y 2 and X 3 twice.
    const uint8_t held[12] = {0x01, 0, 0x01, 0, 0x02, 0, 0x03, 0, 0x02, 0, 0x03, 0};
    card->Memory().Write(0x80000, held, 12);
    int shownX = 0;
    int shownY = 0;
    state.showOffsets = [&](int16_t, int16_t x, int16_t y, int16_t, int16_t) {
        shownX = x;
        shownY = y;
    };
    // Differs from the 3 on the card, so outside scan mode this would be a reason to write.
    core->DialogState().offsetP0X = 50;
    const int writes = card->ServiceCount(ledcard::kServiceWriteMemory);
    EXPECT_EQ(startup->OffsetWriter().WriteControlRegisterCMD(false), 1);
    EXPECT_EQ(card->ServiceCount(ledcard::kServiceWriteMemory), writes);
    // Both variables started at 0, so 3 and 2 prove that the callback ran with the card's values.
    EXPECT_EQ(shownX, 3);
    EXPECT_EQ(shownY, 2);
}

// Builds one port whose box i has receiver index i and the i-th gamma. An extra index of 0 means
// no extra box; with one given, the gamma list must not be empty, because the extra box copies its
// first entry.
std::vector<LogicScreenGroup> OnePortOf(const std::vector<std::array<uint8_t, 3>>& gammas, uint16_t extraIndex = 0)
{
    std::vector<LogicScreenGroup> groups(1);
    auto screen = std::make_unique<LogicScreenRecord>();
    screen->boxOrder = 1;
    for (size_t i = 0; i < gammas.size(); ++i) {
        LogicScreenBoxRecord box;
        box.receiverIndex = static_cast<uint16_t>(i);
        box.storedCardData.gamma = gammas[i];
        screen->boxes.push_back(box);
    }
    if (extraIndex != 0) {
        LogicScreenBoxRecord box;
        box.receiverIndex = extraIndex;
        box.storedCardData.gamma = gammas.front();
        screen->boxes.push_back(box);
    }
    groups[0].screens.push_back(std::move(screen));
    return groups;
}

TEST(SenderScreenTablesTest, PortWordsFallBackWhenBoxesDisagree)
{
    // Boxes that agree pass their gamma on, and one that differs in a single colour sends the
    // whole word to 73. The last case shows the order: {1, 2, 3} is stored as 3, 2, 1 behind 128.
    struct Case {
        std::vector<std::array<uint8_t, 3>> gammas;
        std::array<uint8_t, 4> word;
    } const cases[] = {
        {{{70, 70, 70}, {70, 70, 70}, {70, 70, 70}}, {128, 70, 70, 70}},
        {{{70, 70, 70}, {71, 70, 70}, {70, 70, 70}}, {128, 73, 73, 73}},
        {{{1, 2, 3}}, {128, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        SenderScreenTables tables;
        tables.Build(OnePortOf(c.gammas), {}, std::nullopt);
        EXPECT_EQ(Bytes(tables.screenBlock.begin(), tables.screenBlock.begin() + 4), Bytes(c.word.begin(), c.word.end()));
        EXPECT_EQ(Bytes(tables.screenBlock.begin() + 8, tables.screenBlock.begin() + 12), (Bytes{128, 73, 73, 73}))
            << "a port without boxes has the defaults";
    }
    SenderScreenTables fixed;
    fixed.Build(OnePortOf({{70, 70, 70}}), {}, std::array<uint8_t, 3>{10, 20, 30});
    // The fixed values replace the brightness, also on a port without boxes, and are stored
    // backwards.
    EXPECT_EQ(Bytes(fixed.screenBlock.begin() + 12, fixed.screenBlock.begin() + 16), (Bytes{128, 30, 20, 10}));
}

TEST(SenderScreenTablesTest, ABoxBeyondTheTableIsLeftOut)
{
    SenderScreenTables tables;
    // Index 254 would land at 4 + 4 * 254 = 1020, on the check word. The highest index with a
    // place is 253.
    tables.Build(OnePortOf({{70, 70, 70}}, 254), {}, std::nullopt);
    const SenderScreenTables::Table& table = tables.portTables[0];
    EXPECT_EQ(table[1020], 0);
    EXPECT_EQ(table[1021], 0);
    EXPECT_EQ(((table[1022] << 8) | table[1023]), BitwiseCrc16(table.data(), 1020));
    // The box that gets no entry is still part of the count in the first word.
    EXPECT_EQ(table[0] << 24 | table[1] << 16 | table[2] << 8 | table[3], 2) << "both boxes count";
}

TEST(SenderScreenTablesTest, ScreenParameterReadBackOnlyBetweenFourAndSixteen)
{
    // The values on both sides of each limit: 4 and 16 are accepted, 3 and 17 read as 0.
    for (uint32_t value : {3u, 4u, 16u, 17u}) {
        SenderScreenTables source;
        source.screenParam = static_cast<uint16_t>(value);
        source.Seal();
        SenderScreenTables read;
        read.TakeReadBack(source.screenBlock.data());
        EXPECT_EQ(read.screenParam, value >= 4 && value <= 16 ? value : 0u) << value;
    }
    SenderScreenTables broken;
    broken.screenParam = 8;
    broken.Seal();
    // The parameter 8 is in range and is not touched; the change lies in the bytes under the check
    // word, so that alone must cause the refusal.
    broken.screenBlock[0] ^= 1;
    SenderScreenTables read;
    read.TakeReadBack(broken.screenBlock.data());
    EXPECT_EQ(read.screenParam, 0u) << "check word mismatch";
}

TEST(ImageCommandDataTest, WidthsAndWindowLists)
{
    // A width goes up to the next multiple of 32 plus 1: 100 becomes 4 * 32 + 1 = 129, while 33
    // and 1 already have that form.
    EXPECT_EQ(ImageWindowList::AdjustWidth(100), 129);
    EXPECT_EQ(ImageWindowList::AdjustWidth(33), 33);
    EXPECT_EQ(ImageWindowList::AdjustWidth(1), 1);
    ImageWindowList list;
    ASSERT_TRUE(ImageWindowList::From({0, {{1, 2, 100, 4}}}, list));
    EXPECT_EQ(list.word0, 129u) << "one window + 128 for byParam1 0";
    EXPECT_EQ(list.windows[0].width, 129);
    // 64 windows, one more than the list accepts.
    LineBoardPixels many{1, std::vector<ValidPixelWindow>(64)};
    EXPECT_FALSE(ImageWindowList::From(many, list)) << "more than 63 windows are refused";
}

TEST(ImageCommandDataTest, BufferCarriesCountAndCrc)
{
    ImageWindowList a;
    ASSERT_TRUE(ImageWindowList::From({1, {{0, 0, 480, 0}, {0, 1, 480, 0}, {0, 2, 480, 0}}}, a));
    ImageCommandData::Buffer b0{};
    ImageCommandData::Buffer b1{};
    ASSERT_EQ(ImageCommandData::Build(a, b0, a, b1, {2, 18}), 0);
    // The number of records stands at byte 4088, inside the 4092 bytes that the CRC covers.
    EXPECT_EQ(b0[4088], 3);
    EXPECT_EQ(ImageCommandData::BufferCrc(b0), BitwiseCrc16(b0.data(), 4092));
    // 480 pixels are 15 units: one segment of 15 fits.
    EXPECT_EQ(b0[45], 8);
    // The data size in pixels, high byte first, at bytes 8 and 9 of the header that starts at 48.
    EXPECT_EQ((b0[48 + 8] << 8) | b0[48 + 9], 480);
    // Port value 18 appears without 0x80, since byParam1 is 1.
    EXPECT_EQ(b1[48 + 2], 18) << "port 1 records carry their own port value";
    // A width that needs more than 11 segments at every size fails.
    ImageWindowList wide;
    // 6400 pixels are 200 units, so 11 segments would have to carry 19 units each.
    ASSERT_TRUE(ImageWindowList::From({1, {{0, 0, 32 * 200, 0}}}, wide));
    EXPECT_EQ(ImageCommandData::Build(wide, b0, wide, b1, {2, 18}), ImageCommandData::kFailed);
}

TEST(ImageCommandDataTest, RecordGoldenLaidOutByHand)
{
    // x 0x10, y 0x20, width 100 (129 in the list: 4 units), fourth value 5, byParam1 0.
    ImageWindowList list;
    ASSERT_TRUE(ImageWindowList::From({0, {{0x10, 0x20, 100, 5}}}, list));
    ImageCommandData::Buffer b0{};
    ImageCommandData::Buffer b1{};
    ASSERT_EQ(ImageCommandData::Build(list, b0, list, b1, {2, 18}), 0);
    Bytes expected(64, 0);
    const Bytes head = {0x20, 0x00, 0x10, 0x20};  // second value; position 0x10 | 4 units << 11
    std::copy(head.begin(), head.end(), expected.begin());
    // These 20 bytes take places 44 to 63. The closing 0x02FC = 764 is the sum of the header bytes
    // from 0x98 to the data size 0x0080; the source C2 F0 is not in it.
    const Bytes tail = {0x05, 0x08, 0x55, 0x55, 0x98, 0x33, 0x82, 0xFF, 0x00, 0x20, 0x00, 0x10,
                        0x00, 0x80, 0xC2, 0xF0, 0x00, 0x00, 0x02, 0xFC};
    // Bytes 4 to 43 of the record stay 0 in the expected data, so they are checked as well.
    std::copy(tail.begin(), tail.end(), expected.begin() + 44);
    EXPECT_EQ(Bytes(b0.begin(), b0.begin() + 64), expected);
}

TEST(SenderScreenTablesTest, ScreenBlockGoldenAndRoundTrip)
{
    std::vector<LogicScreenGroup> groups = OnePortOf({{1, 2, 3}});
    groups[0].screens[0]->boxes.front().storedCardData.brightness = {128, 64, 32};
    SenderScreenTables tables;
    tables.Build(groups, {}, std::nullopt);
    tables.screenParam = 8;
    // Build has already run, so the block is sealed again to carry the parameter set after it.
    tables.Seal();
    // Port 0 has its colours backwards, 3, 2, 1 and 32, 64, 128; port 1 has no boxes and gets 73
    // for gamma and 128 for brightness.
    Bytes expected = {128, 3, 2, 1, 128, 32, 64, 128, 128, 73, 73, 73, 128, 128, 128, 128};
    const uint16_t crc = BitwiseCrc16(expected.data(), 16);
    // The check word covers the first 16 bytes only. The parameter 8 follows it, low byte first.
    const Bytes tail = {0, 0, static_cast<uint8_t>(crc >> 8), static_cast<uint8_t>(crc), 8, 0, 0, 0};
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(Bytes(tables.screenBlock.begin(), tables.screenBlock.end()), expected);
    SenderScreenTables read;
    read.TakeReadBack(tables.screenBlock.data());
    EXPECT_EQ(read.screenParam, 8);
}

TEST_F(SenderStartupTest, ImageCommandWithoutLineBoardsSendsNothingAndOneBoardFeedsBothPorts)
{
    StartAs(0, 0);
    state.lineBoards.clear();
    // Having nothing to send counts as success, and the card's memory is not touched.
    EXPECT_EQ(startup->ImageWriter().WritePXImageCMD(), 1);
    EXPECT_EQ(card->ServiceCount(ledcard::kServiceWriteMemory), 0);

    // A first board without windows (byParam1 set) takes the second board's windows.
    state.lineBoards = {LineBoardPixels{1, {}}, LineBoardPixels{1, {{8, 4, 33, 0}}}};
    ASSERT_EQ(startup->ImageWriter().WritePXImageCMD(), 1);
    const sim::CardImageData port0 = sim::ReadImageData(*card, 0);
    const sim::CardImageData port1 = sim::ReadImageData(*card, 1);
    ASSERT_TRUE(port0.valid);
    ASSERT_EQ(port0.records.size(), 1u);
    ASSERT_EQ(port1.records.size(), 1u);
    // Both ports show the window of the second board, whose first value is 8.
    EXPECT_EQ(port0.records[0].first, 8);
    EXPECT_EQ(port0.records[0].target, 0x02FF) << "each port keeps its own port value";
    EXPECT_EQ(port1.records[0].target, 0x12FF);
}
