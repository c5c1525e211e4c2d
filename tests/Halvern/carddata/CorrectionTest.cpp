// Pixel colour correction on the simulated cards: the correction image and its
// file, one write per port to all its cards, the cards' own check of it, the flash
// mirror, and the verification by the next link cycle; then the colour tables of
// the AV data and the cards' start-up values.

#include "DetectFixture.h"

#include "Halvern/carddata/ColourTableWriter.h"
#include "Halvern/carddata/CorrectionImage.h"
#include "Halvern/carddata/PixelColorCorrection.h"
#include "Halvern/detect/AddressAssignment.h"
#include "Halvern/link/LinkChecksums.h"
#include "Halvern/startup/SenderMemoryData.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

using Bytes = std::vector<uint8_t>;

namespace {

// A folder that does not exist counts as 0: with the error_code argument the iterator becomes the
// end iterator instead of throwing. The test that expects no images at all relies on this.
size_t FilesIn(const std::filesystem::path& folder)
{
    std::error_code error;
    size_t count = 0;
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator();
         ++it)
        ++count;
    return count;
}

}  // namespace

TEST(CorrectionImage, PatternTrailerAndTrailerBlockCrcsLaidOutByHand)
{
    // Three data blocks of 1024 bytes plus the 8192-byte trailer give 11,264 bytes, so the trailer
    // starts at byte 3072.
    constexpr size_t kSize = 8192 + 3 * 1024;
    const Bytes image = CorrectionImage::Build(kSize, {0x11, 0x22, 0x33, 0x44});
    ASSERT_EQ(image.size(), kSize);
    // The pattern repeats every eight bytes: four zeros, then the four values in the order passed.
    // Sixteen bytes show one full repeat.
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 16), (Bytes{0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44, 0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44}));
    // One data block rebuilt without the builder. 1024 is a multiple of 8, so the pattern starts
    // afresh in each block and a single CRC serves all three trailer entries.
    Bytes block(1024, 0);
    for (size_t i = 4; i < 1024; i += 8) {
        block[i] = 0x11;
        block[i + 1] = 0x22;
        block[i + 2] = 0x33;
        block[i + 3] = 0x44;
    }
    const uint16_t crc = Crc16Ccitt(block.data(), block.size());
    const size_t trailer = kSize - 8192;
    // Entry k lies 4 * k bytes into the trailer: two zero bytes, then the CRC of data block k with
    // its high byte first.
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(Bytes(image.begin() + static_cast<long>(trailer + 4 * k), image.begin() + static_cast<long>(trailer + 4 * k + 4)),
                  (Bytes{0, 0, static_cast<uint8_t>(crc >> 8), static_cast<uint8_t>(crc)}))
            << "entry " << k;
    // Three entries use 12 bytes; the remaining 8180 must be zero, because the CRC of a trailer
    // block also covers its unused part.
    EXPECT_EQ(Bytes(image.begin() + static_cast<long>(trailer + 12), image.end()), Bytes(8192 - 12, 0));
    // A 1024-byte trailer block has room for 256 entries, so three entries need only the first
    // one. Its CRC is taken over the whole block, zeros included.
    const std::vector<uint32_t> crcs = CorrectionImage::TrailerBlockCrcs(image);
    ASSERT_EQ(crcs.size(), 1u) << "three entries fill one trailer block";
    EXPECT_EQ(crcs[0], Crc16Ccitt(image.data() + trailer, 1024));
    EXPECT_FALSE(CorrectionImage::SizeValid(8192)) << "no data block";
    EXPECT_FALSE(CorrectionImage::SizeValid(8192 + 1000)) << "not whole blocks";
    // The trailer holds 8192 / 4 = 2048 entries, so 2049 data blocks is the first count that no
    // longer fits.
    EXPECT_FALSE(CorrectionImage::SizeValid(8192 + 2049 * 1024)) << "more blocks than entries";
}

class CorrectionTest : public DetectFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the loop below already works on the cards. Tests
        // that need other information bytes set them afterwards.
        DetectFixture::SetUp();
        for (sim::SimulatedReceiverCard* c : AllCards())
            c->SetInfoByte(ledcard::kInfoVerifyMode, 0x0A);
    }
};

TEST_F(CorrectionTest, AppliedOncePerPortCheckedByTheCardsAndVerifiedByTheNextCycle)
{
    // Set before the apply, since the mirror copies expected further down come from that single
    // call.
    for (sim::SimulatedReceiverCard* c : AllCards())
        c->SetInfoByte(ledcard::kInfoMirrorData, 10);
    PixelColorCorrection correction(*context);
    EXPECT_TRUE(correction.ApplyPixelColorCorrection(true, 1, 2, 3, 4)) << "every card took its image";
    EXPECT_FALSE(core->BusyFlag());
    for (sim::SimulatedReceiverCard* c : AllCards()) {
        // The first eight bytes show both halves of the pattern, so a shifted or reordered image
        // would be noticed.
        EXPECT_EQ(c->Sdram().Read(ledcard::kVerifyDataAddress, 8), (Bytes{0, 0, 0, 0, 1, 2, 3, 4}));
        EXPECT_TRUE(c->IsSdramWriteProtected());
        EXPECT_EQ(c->MirrorCopies(), 1) << "mirror 248/264 with auto-save on";
        // Flash is read at the same address as the SDRAM: the mirror keeps the layout, and no
        // second address has to be known.
        EXPECT_EQ(c->Flash().Read(ledcard::kVerifyDataAddress, 8), (Bytes{0, 0, 0, 0, 1, 2, 3, 4}));
    }
    // One image per port, to index 255: every card of a port took the same number of writes.
    EXPECT_EQ(Card(0, 0).SdramWrites(), Card(0, 3).SdramWrites());
    const LogicScreenBoxRecord& box = Box(0, 0);
    ASSERT_FALSE(box.link.verifyFile.empty());
    EXPECT_EQ(std::filesystem::file_size(box.link.verifyFile), ledcard::kVerifyImageSize) << "the file is the image sent";
    EXPECT_EQ(box.link.correctionMarkers, (std::array<uint16_t, 2>{1, 1}));

    // The apply leaves only its markers in the box record; the send and save statuses are read
    // after a link cycle has compared the card's verify data with ours.
    AddressAssignment link(*context);
    link.AssignAddressesAndLink();
    for (int port = 0; port < 2; ++port) {
        const LogicScreenBoxRecord& written = Box(port, 0);
        EXPECT_EQ(written.link.correctionSendStatus, 2) << "the card's verify data equals ours, port " << port;
        EXPECT_EQ(written.link.correctionSaveStatus, 1);
    }
}

TEST_F(CorrectionTest, VerifyDataDifferingOnFiveCyclesIsUploadedOnTheFifth)
{
    // With auto-save off the flash stays out of this test, which looks at SDRAM alone.
    state.autoSaveData = false;
    PixelColorCorrection correction(*context);
    correction.ApplyPixelColorCorrection(true, 1, 2, 3, 4);
    sim::SimulatedReceiverCard& c = Card(0, 1);
    // Every trailer entry starts with two zero bytes, so 0x55 0x55 at the trailer's start cannot
    // come from a real image. The checks below use these two bytes to tell whether an upload has
    // happened.
    c.WriteSdramDirect(ledcard::kVerifyTrailerAddress, Bytes(16, 0x55));  // the card's trailer no longer ours
    AddressAssignment link(*context);
    // Four differing cycles must leave the card alone; only the fifth in a row uploads. All cycles
    // run on the same AddressAssignment.
    for (int cycle = 1; cycle <= 4; ++cycle) {
        link.AssignAddressesAndLink();
        EXPECT_EQ(c.Sdram().Read(ledcard::kVerifyTrailerAddress, 2), (Bytes{0x55, 0x55})) << "cycle " << cycle;
    }
    link.AssignAddressesAndLink();
    EXPECT_NE(c.Sdram().Read(ledcard::kVerifyTrailerAddress, 2), (Bytes{0x55, 0x55})) << "uploaded on the fifth";
    EXPECT_TRUE(c.IsSdramWriteProtected());
    // One more cycle is needed, because the status asserted here is the result of a comparison
    // made after the upload.
    link.AssignAddressesAndLink();
    EXPECT_EQ(Box(0, 1).link.correctionSendStatus, 2) << "verified after the upload";
}

TEST_F(CorrectionTest, RebuildRemovesTheStaleImageAndAutoSaveOffKeepsFlashUntouched)
{
    state.autoSaveData = false;
    PixelColorCorrection correction(*context);
    correction.ApplyPixelColorCorrection(true, 1, 2, 3, 4);
    const size_t files = FilesIn(context->verifyFolder);
    // Seven is four boxes on port 0 plus three on port 1. The files are counted per box even
    // though a port is sent one image for all its cards.
    EXPECT_EQ(files, 7u) << "one image per box";
    correction.ApplyPixelColorCorrection(true, 5, 6, 7, 8);
    // Seven again, not fourteen: the second apply replaces the files of the first.
    EXPECT_EQ(FilesIn(context->verifyFolder), files) << "the earlier images are gone";
    for (sim::SimulatedReceiverCard* c : AllCards()) {
        // The offset of 4 skips the zero half of the pattern and reads just the four values, which
        // must be those of the second call.
        EXPECT_EQ(c->Sdram().Read(ledcard::kVerifyDataAddress + 4, 4), (Bytes{5, 6, 7, 8}));
        EXPECT_EQ(c->MirrorCopies(), 0);
        // The shift binds tighter than the mask, so this is bits 8 to 15 of the register. The
        // start-up test below reads bits 0 to 7 of the same register.
        EXPECT_EQ(c->Register32(ledcard::kRegisterStatus) >> 8 & 0xFF, 1u) << "verify status stays 1";
    }
}

TEST_F(CorrectionTest, MixedPortGivesTheImageOnlyToCardsOfItsSize)
{
    // Four data blocks and the trailer make 12,288 bytes, a valid size, so the card is passed over
    // for its different size and not for a malformed one. Size and design link must be set before
    // the apply reads them.
    types[1].verifyDataSize = 8192 + 4 * 1024;  // another box type with a smaller correction image
    Box(1, 2).designLink = 1;
    state.autoSaveData = false;
    PixelColorCorrection correction(*context);
    correction.ApplyPixelColorCorrection(true, 1, 2, 3, 4);
    EXPECT_EQ(Card(1, 0).Sdram().Read(ledcard::kVerifyDataAddress + 4, 4), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(Card(1, 1).Sdram().Read(ledcard::kVerifyDataAddress + 4, 4), (Bytes{1, 2, 3, 4}));
    // The write count is the stricter check: it would also reveal a partial image or one written
    // to another address.
    EXPECT_EQ(Card(1, 2).SdramWrites(), 0) << "the card of the other size takes none of it";
    EXPECT_TRUE(Card(1, 2).IsSdramWriteProtected());
}

TEST_F(CorrectionTest, CardsOfAnotherModeGetOnlyTheBroadcastAndInformationReads)
{
    // Changed for all cards, so no port has a card left that needs an image; the apply then has
    // nothing to build, send or store.
    for (sim::SimulatedReceiverCard* c : AllCards())
        c->SetInfoByte(ledcard::kInfoMode, 0x05);
    PixelColorCorrection correction(*context);
    // Having nothing to send counts as success, unlike a missing image size, which the fault cases
    // below expect to fail.
    EXPECT_TRUE(correction.ApplyPixelColorCorrection(true, 1, 2, 3, 4)) << "cards with data of their own need none";
    for (sim::SimulatedReceiverCard* c : AllCards())
        EXPECT_EQ(c->WritesReceived(), 0);
    EXPECT_EQ(FilesIn(context->verifyFolder), 0u);
}

// What goes wrong on the way to the cards, one fault per case: the apply reports
// it, the other port still gets its image, and no card is left unprotected.
struct CorrectionFault {
    // Serves as the failure message and, reduced to letters and digits, as the test's name, so two
    // cases must still differ after that reduction.
    const char* name;
    // The defaults mean "no such fault": -1 switches a port fault off, which lets a case set only
    // the members it needs.
    int dropPort = -1;          // the sending card loses this port's writes at dropAddress
    uint32_t dropAddress = 0;
    int absentPort = -1;        // a card that no longer answers (its index absentIndex)
    int absentIndex = -1;
    bool sizeless = false;      // the boxes' type names no correction image size
};

// Deriving from CorrectionTest keeps its set-up, so each fault meets cards that would otherwise
// accept the image.
class CorrectionFaultTest : public CorrectionTest, public ::testing::WithParamInterface<CorrectionFault> {};

TEST_P(CorrectionFaultTest, TheApplyReportsItFailed)
{
    const CorrectionFault& fault = GetParam();
    // The faults are put in place before the apply is called, and each condition is independent of
    // the others.
    if (fault.dropPort >= 0)
        card->DropPassedWrites(fault.dropPort, fault.dropAddress);
    if (fault.absentPort >= 0)
        Card(fault.absentPort, fault.absentIndex).SetPresent(false);
    if (fault.sizeless)
        types[0].verifyDataSize = 0;
    PixelColorCorrection correction(*context);
    EXPECT_FALSE(correction.ApplyPixelColorCorrection(true, 1, 2, 3, 4)) << fault.name;
    // A failed apply must still clean up: the busy flag is cleared and write protection is back on
    // the cards of both ports, not only on the one with the fault.
    EXPECT_FALSE(core->BusyFlag()) << fault.name;
    for (sim::SimulatedReceiverCard* c : AllCards())
        EXPECT_TRUE(c->IsSdramWriteProtected()) << fault.name;
    // Among the cases below only the first sets dropPort to 1. Port 0 has no fault there, so its
    // card must hold the new pattern.
    if (fault.dropPort == 1) {
        EXPECT_EQ(Card(0, 0).Sdram().Read(ledcard::kVerifyDataAddress, 8), (Bytes{0, 0, 0, 0, 1, 2, 3, 4}))
            << fault.name << ": port 0 took its image all the same";
    }
}

// The cases are initialised by position, so members in between need their neutral values written
// out: -1 and 0 for the dropped write, -1 and -1 for the absent card.
INSTANTIATE_TEST_SUITE_P(
    Faults, CorrectionFaultTest,
    ::testing::Values(CorrectionFault{"image lost on port 1's link", 1, ledcard::kVerifyDataAddress},
                      CorrectionFault{"trailer lost on port 0's link", 0, ledcard::kVerifyTrailerAddress},
                      CorrectionFault{"flash mirror lost on port 0's link", 0, ledcard::kRegisterMirrorInfo},
                      CorrectionFault{"a card of port 1 no longer answers", -1, 0, 1, 1},
                      CorrectionFault{"no correction image size", -1, 0, -1, -1, true}),
    [](const ::testing::TestParamInfo<CorrectionFault>& info) {
        // GoogleTest does not accept spaces or apostrophes in a parameter name. "image lost on
        // port 1's link" becomes "imagelostonport1slink".
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

TEST_F(CorrectionTest, UploadOfAFileOfTheWrongLengthSendsNothingAndRestoresProtection)
{
    PixelColorCorrection correction(*context);
    state.autoSaveData = false;
    correction.ApplyPixelColorCorrection(true, 1, 2, 3, 4);
    LogicScreenBoxRecord& box = Box(1, 0);
    // The file loses one 1024-byte block after the apply has recorded it, so the box still names a
    // file that exists but is too short.
    std::filesystem::resize_file(box.link.verifyFile, ledcard::kVerifyImageSize - 1024);
    Card(1, 0).SetInfoByte(ledcard::kInfoVerifyFlags, 0);
    // Only the first data block is overwritten; the trailer stays intact. This is therefore not
    // the trailer difference that takes five cycles to act on.
    for (int i = 0; i < 3; ++i)
        Card(1, i).WriteSdramDirect(ledcard::kVerifyDataAddress, Bytes(1024, 0x99));  // spoil the cards' copies
    // Taken after the spoiling, so the comparison below counts only what the link cycles send.
    const int writes = Card(1, 0).SdramWrites();
    AddressAssignment link(*context);
    // The first cycle notices the missing match and starts the wait; the second, 1 ms past the
    // 5000 ms limit, acts on it.
    link.AssignAddressesAndLink();
    bus->Clock().Advance(5001);  // equal block CRCs without the card's match: queued after 5000 ms
    link.AssignAddressesAndLink();
    EXPECT_EQ(Card(1, 0).SdramWrites(), writes) << "a short file is never sent";
    EXPECT_TRUE(Card(1, 0).IsSdramWriteProtected());
    EXPECT_EQ(Card(1, 1).Sdram().Read(ledcard::kVerifyDataAddress, 8), (Bytes{0, 0, 0, 0, 1, 2, 3, 4}))
        << "a card whose file is whole gets its data again";
}

// ---- Colour tables and start-up values ----

class ColourTableTest : public DetectFixture {
protected:
    static std::array<uint8_t, ColourTableWriter::kConfigSize> Config()
    {
        // Three regions that can be told apart: 512 bytes rising from 0 and wrapping after 255,
        // 1024 bytes falling from 0xFF, and nine single values 0xA0 to 0xA8 at offset 1536.
        std::array<uint8_t, ColourTableWriter::kConfigSize> config{};
        for (size_t i = 0; i < 512; ++i)
            config[i] = static_cast<uint8_t>(i);
        for (size_t i = 0; i < 1024; ++i)
            config[512 + i] = static_cast<uint8_t>(0xFF - i);
        for (size_t i = 0; i < 9; ++i)
            config[1536 + i] = static_cast<uint8_t>(0xA0 + i);
        return config;
    }
};

TEST_F(ColourTableTest, TablesGoIntoAvSramAndFlashSectorOfTypeThree)
{
    // The 3 is the device type that gets the tables; without this call the writer answers
    // NotApplicable, as the next test shows.
    Start({1, 1}, 3);
    ColourTableWriter writer(*core);
    EXPECT_EQ(writer.WriteColorGammaTables(Config()), ColourTableWriter::Result::Written);
    // The nine single values arrive in groups with their bytes reversed: A0 to A3, two zeros, A4
    // and A5, one zero, then A6 to A8.
    EXPECT_EQ(card->Memory().Read(0xA7080C, 12),
              (Bytes{0xA3, 0xA2, 0xA1, 0xA0, 0, 0, 0xA5, 0xA4, 0, 0xA8, 0xA7, 0xA6}));
    // The rising table of 512 bytes ends at 0xA70C00, where the falling one begins. Index 511
    // wraps to 0xFF.
    const Bytes positive = card->Memory().Read(0xA70A00, 512);
    EXPECT_EQ(positive[1], 1);
    EXPECT_EQ(positive[511], 0xFF);
    EXPECT_EQ(card->Memory().Read(0xA70C00, 2), (Bytes{0xFF, 0xFE}));
    // Sector 0x81 starts at 0x81000, and offsets within the block are the same in both memories:
    // 0xA70A00 becomes 0x81A00 and 0xA7080C becomes 0x8180C.
    EXPECT_EQ(card->Flash().Read(0x81A00, 512), positive) << "flash sector 0x81 holds the block";
    EXPECT_EQ(card->Flash().Read(0x8180C, 4), (Bytes{0xA3, 0xA2, 0xA1, 0xA0}));
    EXPECT_EQ(card->ControlCodes(), (std::vector<uint32_t>{0x81}));
    const std::vector<uint8_t>& block = core->MemoryData().blocks[0];
    // The check value covers the whole 4096-byte block the core keeps, not just the tables written
    // into it.
    EXPECT_EQ(core->MemoryData().checkValue[0], Crc16CcittWide(block.data(), 4096));
    EXPECT_FALSE(core->BusyFlag());
}

TEST_F(ColourTableTest, OtherDeviceTypeIsNotApplicableAndSendsNothing)
{
    // Drops the traffic of the set-up, so an empty log speaks for the writer alone.
    card->ClearLog();
    ColourTableWriter writer(*core);
    EXPECT_EQ(writer.WriteColorGammaTables(Config()), ColourTableWriter::Result::NotApplicable);
    EXPECT_TRUE(card->Log().empty());
}

TEST_F(ColourTableTest, FailingSecondSramPieceWritesNoFlash)
{
    Start({1, 1}, 3);
    // The last argument is the number of matching writes let through first: one piece arrives and
    // the second fails.
    faults->FailHeaders(ledcard::kServiceWriteMemory, ledcard::kDirectionWrite, 1, 1);
    ColourTableWriter writer(*core);
    EXPECT_EQ(writer.WriteColorGammaTables(Config()), ColourTableWriter::Result::Failed);
    // A successful run sends one control code for the flash sector; none here means the flash step
    // was not reached.
    EXPECT_TRUE(card->ControlCodes().empty());
    EXPECT_FALSE(core->BusyFlag());
}

TEST_F(ColourTableTest, StartupValuesReachEachCardOfTwoScreensOnOnePort)
{
    auto& screens = core->LogicScreenGroups()[0].screens;
    screens.push_back(std::make_unique<LogicScreenRecord>());
    // Cards 2 and 3 belong to the second screen of port 0.
    auto& first = screens[0]->boxes;
    // Splicing moves the list nodes themselves, so boxes 2 and 3 leave the first screen and both
    // screens share port 0 with two cards each.
    auto split = std::next(first.begin(), 2);
    screens[1]->boxes.splice(screens[1]->boxes.begin(), first, split, first.end());
    for (LogicScreenBoxRecord& box : screens[0]->boxes) {
        box.storedCardData.gamma = {1, 2, 3};
        box.storedCardData.brightness = {4, 5, 6};
    }
    for (LogicScreenBoxRecord& box : screens[1]->boxes) {
        box.storedCardData.gamma = {7, 8, 9};
        box.storedCardData.brightness = {10, 11, 12};
    }
    ColourTableWriter writer(*core);
    // The result counts cards on both ports: four on port 0 and three on port 1.
    EXPECT_EQ(writer.SaveStartupGammaAndBrightness(), 7);
    for (int i = 0; i < 4; ++i) {
        sim::SimulatedReceiverCard& c = Card(0, i);
        const bool second = i >= 2;
        // Each value is a four-byte word, 0x80 followed by the three bytes in reverse: gamma {1,
        // 2, 3} is stored as 80 03 02 01. Brightness has the same form at 0x222000.
        EXPECT_EQ(c.Sdram().Read(0x220000, 4), second ? (Bytes{0x80, 9, 8, 7}) : (Bytes{0x80, 3, 2, 1})) << "card " << i;
        EXPECT_EQ(c.Flash().Read(0x222000, 4), second ? (Bytes{0x80, 12, 11, 10}) : (Bytes{0x80, 6, 5, 4}));
        EXPECT_EQ(c.Register32(ledcard::kRegisterStatus) & 0xFF, 4u) << "start-up data present";
        EXPECT_TRUE(c.IsSdramWriteProtected());
    }
}

TEST_F(ColourTableTest, FailedMirrorStepRestoresWriteProtection)
{
    Start({1, 0}, 2);
    // Leaves port 0 as the only group, so the count of writes before the failure is not disturbed
    // by another port.
    core->LogicScreenGroups().resize(1);
    // Pass-packet writes: address issue, protection lift, 0x220000, 0x222000, then the mirror fails.
    faults->FailHeaders(ledcard::kServicePassPacket, ledcard::kDirectionWrite, 1, 4);
    ColourTableWriter writer(*core);
    // A card counts only once its mirror step has succeeded, even though both SDRAM writes reached
    // it.
    EXPECT_EQ(writer.SaveStartupGammaAndBrightness(), 0);
    EXPECT_EQ(Card(0, 0).MirrorCopies(), 0);
    EXPECT_EQ(Card(0, 0).Sdram().Read(0x220000, 1), (Bytes{0x80})) << "the SDRAM writes went out";
    EXPECT_TRUE(Card(0, 0).IsSdramWriteProtected()) << "protection restored after the failed mirror";
}
