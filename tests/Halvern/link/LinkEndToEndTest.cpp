// The transport, the receiving-card packets and the register and memory writers
// end to end on the simulated card.

#include "LinkFixture.h"

#include "Halvern/link/ReceiverPacket.h"
#include "Halvern/link/TransferStatus.h"
#include "platform/LedCardFirmware.h"

#include <limits>
#include <functional>

using namespace ledcard;

namespace {

// Test data in which blocks cannot be mistaken for one another. Without the i >> 8 term the bytes
// would repeat every 256, and swapped 512-byte pieces would go unnoticed. With seed 3, byte 0 is
// 3, byte 256 is 4 and byte 512 is 5.
std::vector<uint8_t> Pattern(size_t length, uint8_t seed)
{
    std::vector<uint8_t> bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7 + (i >> 8));
    return bytes;
}

}  // namespace

class LinkEndToEndTest : public LinkFixture {};

// Each register writer is checked twice: in the card's register itself and through the information
// block that the link reads back. An address or byte order wrong in the same way in writer and
// reader would pass the second check but not the first.
TEST_F(LinkEndToEndTest, RegisterWritesReadBack)
{
    ReceiverRegisterWriter& writer = core->Writer();
    const uint8_t control[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // word is the whole register as it must stand after the write, including bytes that the writer
    // adds itself, such as the 0xFF before the three brightness values. Turning the display off
    // gives 0 whatever the mode flag says.
    struct Row {
        const char* name;
        std::function<bool()> write;
        uint32_t address;
        uint32_t word;
    } rows[] = {
        {"brightness", [&] { return writer.WriteRQXResigerLUMVal(0, 1, 0x40, 0x50, 0x60); }, kRegisterBrightness, 0xFF405060},
        {"BPV", [&] { return writer.WriteRQXResigerBPVVal(0, 1, 0x33); }, kRegisterBpv, 0x80000033},
        {"display on, mode set", [&] { return writer.WriteReceiverDisplayMode(0, 1, true, true); }, kRegisterDisplayMode, 0xA0},
        {"display on, mode clear", [&] { return writer.WriteReceiverDisplayMode(0, 1, true, false); }, kRegisterDisplayMode, 0x0A},
        {"display off", [&] { return writer.WriteReceiverDisplayMode(0, 1, false, true); }, kRegisterDisplayMode, 0x00},
        {"disconnect line", [&] { return writer.WriteRQXResigerDisconnectLineVal(0, 1, {0x12, 0x34}, 0x56); },
         kRegisterDisconnectLine, 0x12340056},
        {"register 0", [&] { return writer.WriteReceiverRegister0(0, 1, 7, 8, 9); }, kRegisterPage, 0xFF070809},
        {"control parameter (all cards)", [&] { return writer.WriteReceiverControlParameter(0, control); },
         kRegisterControlParameter, 0x01020304},
    };
    for (const Row& row : rows) {
        // The three display mode rows share a register, so each row is checked right after its
        // write, before the next one replaces it.
        ASSERT_TRUE(row.write()) << row.name;
        EXPECT_EQ(card->Port(0).Card(1)->Register32(row.address), row.word) << row.name;
        // Read back through the link: the information block holds the registers.
        ReceiverCardInfo info;
        uint32_t status = 0;
        ASSERT_TRUE(core->ReadReceiverCardInfo(info, 0, 1, status)) << row.name;
        ASSERT_TRUE(info.valid) << row.name;
        // The block starts at kRegisterPage, so the distance from there is the place of the
        // register in it.
        const size_t at = row.address - kRegisterPage;
        // Registers are stored with the highest byte first. Widening to uint32_t before the shift
        // matters: a byte such as 0xFF moved by 24 would not fit a signed int.
        const uint32_t readBack = (uint32_t{info.raw[at]} << 24) | (uint32_t{info.raw[at + 1]} << 16) |
                                  (uint32_t{info.raw[at + 2]} << 8) | info.raw[at + 3];
        EXPECT_EQ(readBack, row.word) << row.name << " read back";
    }
    EXPECT_EQ(card->Port(0).Card(0)->Register32(kRegisterBrightness), 0u) << "card 0 was not addressed";
    // The control parameter writer takes no card index. Card 2 was never addressed on its own, so
    // its value can only come from the broadcast.
    EXPECT_EQ(card->Port(0).Card(2)->Register32(kRegisterControlParameter), 0x01020304u) << "index 255 reaches every card";
    // Neither check value of any packet was refused by the card.
    EXPECT_EQ(card->Port(0).Counters().refusedChecksum + card->Port(0).Counters().refusedCrc, 0);
}

TEST_F(LinkEndToEndTest, MirrorInformationAndPortOneCards)
{
    // Index 255 addresses every card on port 1, so both of its cards must do the copy.
    ASSERT_TRUE(core->Writer().WritedRQXResigerMirrorInfo(1, 255, 511, 1, 10));
    // The fields are packed into one word: 511 from bit 20, 1 from bit 10 and 10 at the bottom,
    // under the two top bits, which gives 0xDFF0040A.
    EXPECT_EQ(card->Port(1).Card(0)->Register32(kRegisterMirrorInfo), 0xC0000000u + (511u << 20) + (1u << 10) + 10u);
    EXPECT_EQ(card->Port(1).Card(0)->MirrorCopies(), 1);
    EXPECT_EQ(card->Port(1).Card(1)->MirrorCopies(), 1);
    EXPECT_EQ(card->Port(0).Card(0)->MirrorCopies(), 0) << "port 0 untouched";
}

// SDRAM writes reach the memory only while the protection is lifted. The raw writer leaves that to
// its caller, whereas WriteReceiverSdram lifts it, writes and restores it.
TEST_F(LinkEndToEndTest, SdramWriteNeedsTheProtectionLifted)
{
    sim::SimulatedReceiverCard& target = *card->Port(0).Card(2);
    const std::vector<uint8_t> data = Pattern(2048, 3);

    // Without lifting the protection the card drops the write.
    ASSERT_TRUE(core->Writer().WriteRQXSDRAMData(0, 2, 0x23F000, data.data(), data.size()));
    EXPECT_EQ(target.SdramWrites(), 0);
    EXPECT_EQ(target.SdramWritesRefused(), 4) << "four 512-byte pieces, all refused";

    ASSERT_TRUE(core->WriteReceiverSdram(0, 2, 0x23F000, data.data(), data.size()));
    // 2048 bytes in pieces of 512 are four writes. The counter was 0 before, so none of the
    // refused pieces was counted.
    EXPECT_EQ(target.SdramWrites(), 4);
    EXPECT_EQ(target.Sdram().Read(0x23F000, data.size()), data);
    EXPECT_TRUE(target.IsSdramWriteProtected()) << "the protection is restored";

    std::vector<uint8_t> readBack(data.size());
    uint32_t status = 0;
    // The reader is used directly here, so the test takes the device lock itself and holds it to
    // the end.
    std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
    ASSERT_TRUE(core->Reader().ReadReceiverData(status, 0, 2, 0x23F000, readBack.data(), readBack.size()));
    EXPECT_EQ(readBack, data);
    EXPECT_EQ(status, 0u);
}

// Each mask bit stands for one fixed address, and only the entries whose bit is set are written.
TEST_F(LinkEndToEndTest, StartupSettingsGoToOneAddressPerMaskBit)
{
    std::array<std::array<uint8_t, 4>, 9> values{};
    for (size_t bit = 0; bit < 9; ++bit)
        values[bit] = {0x80, static_cast<uint8_t>(bit), 0, 1};
    sim::SimulatedReceiverCard& target = *card->Port(0).Card(0);
    std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
    // Despite the name, true opens the SDRAM for writing and false closes it again. Without this
    // call the card would refuse all four writes.
    ASSERT_TRUE(core->Writer().EnableSDRAMWritePretect(0, 0, true));
    // The mask 0x191 has bits 0, 4, 7 and 8 set.
    ASSERT_TRUE(core->Writer().WriteStartupSettings(0, 0, 0x01 | 0x10 | 0x80 | 0x100, values));
    ASSERT_TRUE(core->Writer().EnableSDRAMWritePretect(0, 0, false));
    struct Row {
        uint32_t address;
        int bit;
    } rows[] = {{0x220000, 0}, {0x228000, 4}, {0x221000, 7}, {0x224000, 8}};
    // The addresses do not rise with the bits: bit 7 goes to 0x221000, below bit 4 at 0x228000.
    for (const Row& row : rows)
        EXPECT_EQ(target.Sdram().Read(row.address, 4), (std::vector<uint8_t>{0x80, static_cast<uint8_t>(row.bit), 0, 1}))
            << std::hex << "address 0x" << row.address;
    EXPECT_EQ(target.Sdram().Read(0x222000, 4), (std::vector<uint8_t>{0, 0, 0, 0})) << "bit 0x02 not in the mask";
    EXPECT_EQ(target.SdramWrites(), 4);
}

// Several values share the status register, so a writer first reads the card's information,
// replaces its own byte and writes the whole word back.
TEST_F(LinkEndToEndTest, StatusRegisterWritersKeepTheOtherFields)
{
    sim::SimulatedReceiverCard& target = *card->Port(0).Card(0);
    // Information bytes 0x10 to 0x13 are the four bytes of the status register, highest first.
    // Four different values show which byte a writer changes.
    target.SetInfoByte(0x10, 0x11);
    target.SetInfoByte(0x11, 0x22);
    target.SetInfoByte(0x12, 0x33);
    target.SetInfoByte(0x13, 0x44);
    ASSERT_TRUE(core->Writer().WriteRQXResigerStartupSettingDataStatus(0, 0, 1));
    // Only the lowest byte has changed, from 0x44 to 0x01.
    EXPECT_EQ(target.Register32(kRegisterStatus), 0x11223301u);
    ASSERT_TRUE(core->Writer().WriteRQXResigerSDRAMOrFLASHImageStatus(0, 0, 9));
    // The second byte goes from 0x22 to 0x09, and the 0x01 of the previous write is kept. That
    // works only if the register is read afresh for each write.
    EXPECT_EQ(target.Register32(kRegisterStatus), 0x11093301u);

    // No valid information, nothing written.
    card->Port(0).Card(1)->SetPresent(false);
    const int before = PassedPackets();
    // Without the old word the other fields are unknown. Writing anyway would overwrite them with
    // made-up values, so the writer gives up.
    EXPECT_FALSE(core->Writer().WriteRQXResigerSDRAMOrFLASHVerifyStatus(0, 1, 1));
    EXPECT_EQ(PassedPackets() - before, 2) << "two information reads (a missing answer is retried once), no write";
}

// The kind of fault decides how often a block is requested: up to five times for CRC errors, four
// for header checksums, twice without an answer, and once for anything that does not match or
// fails on USB.
TEST_F(LinkEndToEndTest, CorruptedAnswersAreRetriedByTheirKind)
{
    struct Row {
        const char* name;
        std::function<void()> inject;
        bool succeeds;
        // Requests expected in all, the first one included.
        int attempts;
        uint32_t status;
    } rows[] = {
        {"CRC error four times, the fifth read passes", [&] { card->InjectAnswerFault(0, sim::AnswerFault::Crc, 4); }, true, 5, 0},
        {"CRC error five times", [&] { card->InjectAnswerFault(0, sim::AnswerFault::Crc, 5); }, false, 5, kTransferCrc},
        {"header checksum four times", [&] { card->InjectAnswerFault(0, sim::AnswerFault::HeaderChecksum, 4); }, false, 4,
         kTransferHeaderChecksum},
        {"serial mismatch, not retried", [&] { card->InjectAnswerFault(0, sim::AnswerFault::SerialNumber, 1); }, false, 1,
         kTransferMismatch},
        {"address mismatch, not retried", [&] { card->InjectAnswerFault(0, sim::AnswerFault::Address, 1); }, false, 1,
         kTransferMismatch},
        {"no answer, retried once", [&] { card->Port(0).Card(1)->SetPresent(false); }, false, 2, kTransferNoAnswer},
        {"short USB read of the answer, not retried", [&] { card->InjectShortRead(kPipeDataIn, 10); }, false, 1,
         kTransferUsbFailed},
    };
    for (const Row& row : rows) {
        // The row without an answer removes the card, so it is put back before each row.
        card->Port(0).Card(1)->SetPresent(true);
        row.inject();
        const int before = PassedPackets();
        uint8_t block[128];
        // Starts as a value that no row expects, so a status that was never set is noticed.
        uint32_t status = 0xFFFFFFFF;
        std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
        EXPECT_EQ(core->Reader().ReadReceiverBlockWithRetry(status, 0, 1, kRegisterPage, 128, block), row.succeeds)
            << row.name;
        // Counting passed packets shows the retries themselves, which the result and the status do
        // not reveal.
        EXPECT_EQ(PassedPackets() - before, row.attempts) << row.name;
        EXPECT_EQ(status, row.status) << std::hex << row.name << ": status 0x" << status;
        // Errors counted in one row must not carry over into the next.
        device->ClearErrors();
    }
    EXPECT_FALSE(std::filesystem::is_empty(dumpFolder)) << "refused answers are dumped";
}

TEST_F(LinkEndToEndTest, ReadRQXDataWaitsNoLongerThanTheAnswerTimeOut)
{
    std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
    // Time is taken from the bus clock of the fixture, so the waiting can be checked to the
    // millisecond.
    const int64_t start = bus->Clock().NowMs();
    const int polls = card->ServiceCount(kServiceCollectAnswer);
    std::vector<uint8_t> answer;
    // Starts at -1 to show that a failed read sets the length to 0.
    int length = -1;
    uint32_t status = 0;
    // No request was sent before, so no answer can arrive and the whole time-out passes: 20 ms
    // with a poll every 2 ms gives 10 polls.
    EXPECT_FALSE(core->Transport().ReadRQXData(1, I2C_COMMAND{}, answer, length, status));
    EXPECT_EQ(status, kTransferNoAnswer);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(bus->Clock().NowMs() - start, 20) << "20 ms answer time-out";
    EXPECT_EQ(card->ServiceCount(kServiceCollectAnswer) - polls, 10) << "a poll every 2 ms";
}

TEST_F(LinkEndToEndTest, AnswerForTheOtherPortIsNotRead)
{
    // Port 0 holds an answer; collecting for port 1 finds none and leaves endpoint 2 alone.
    std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
    // The same header is used for the request and for both attempts to collect the answer, because
    // an answer is checked against it.
    const I2C_COMMAND header = ReceiverPacket::ReadHeader(core->Addressing().Target(0, 0), core->Addressing().Source(0),
                                                          kRegisterPage, 128, 7);
    const std::vector<uint8_t> packet = ReceiverPacket::BuildReadRequest(header);
    ASSERT_TRUE(core->Transport().WriteRQXData(0, packet.data(), static_cast<uint16_t>(packet.size())));
    // Clears the record of the request, so that the check below sees only the transfers of the
    // collecting.
    card->ClearLog();
    std::vector<uint8_t> answer;
    int length = 0;
    uint32_t status = 0;
    EXPECT_FALSE(core->Transport().ReadRQXData(1, header, answer, length, status));
    EXPECT_EQ(status, kTransferNoAnswer);
    for (const sim::TransferRecord& record : card->Log())
        EXPECT_NE(record.pipe, kPipeDataIn) << "endpoint 2 was read";
    // The answer is still there for its own port. Had the first attempt fetched it, this one would
    // find nothing.
    EXPECT_TRUE(core->Transport().ReadRQXData(0, header, answer, length, status));
    // 128 data bytes and 18 bytes around them.
    EXPECT_EQ(length, 146);
}

// A failure at any stage of a transfer must reach the caller as false, and the device counts its
// errors until one transfer succeeds or they are cleared.
TEST_F(LinkEndToEndTest, FailedTransfersAreReportedAsFailed)
{
    std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
    ReceiverRegisterWriter& writer = core->Writer();

    card->InjectWrongAck(0x07);
    EXPECT_FALSE(writer.WriteRQXResigerLUMVal(0, 255, 1, 2, 3)) << "wrong acknowledgement";
    EXPECT_EQ(device->ErrorCount(), 1) << "a wrong acknowledgement counts one error";
    // The injected fault is used up by one transfer, so the same call now passes.
    EXPECT_TRUE(writer.WriteRQXResigerLUMVal(0, 255, 1, 2, 3));
    EXPECT_EQ(device->ErrorCount(), 0) << "a correct acknowledgement clears the count";

    card->InjectTimeout(kPipeDataOut);
    EXPECT_FALSE(writer.EnableSDRAMWritePretect(0, 0, true)) << "data not taken";
    // Clearing here and after the next cases keeps each of them independent of the errors before
    // it.
    device->ClearErrors();

    card->InjectTimeout(kPipeStatus, 1);
    const std::vector<uint8_t> data = Pattern(1024, 1);
    // The data makes two 512-byte pieces. Only the first one's acknowledgement is lost, and the
    // write as a whole must still fail.
    EXPECT_FALSE(writer.WriteRQXSDRAMData(0, 0, 0x1FF000, data.data(), data.size())) << "first piece unacknowledged";
    device->ClearErrors();

    uint32_t status = 0;
    card->InjectTimeout(kPipeCommand);
    EXPECT_FALSE(writer.SendPortBroadcastCommand(1, status));
    EXPECT_EQ(status, kTransferUsbFailed);
    card->InjectTimeout(kPipeCommand);
    EXPECT_FALSE(writer.SendPortBroadcastChecked(1));
    device->ClearErrors();

    // The bracketed SDRAM write fails when its data fails, and still restores the protection.
    sim::SimulatedReceiverCard& target = *card->Port(0).Card(0);
    faults->FailHeaders(kServicePassPacket, kDirectionWrite, 1, 1);  // the first data piece, after the lift
    EXPECT_FALSE(core->WriteReceiverSdram(0, 0, 0x1FF000, data.data(), data.size()));
    // No piece reached the memory: the first was stopped on its way, and the second did not get
    // through in its place.
    EXPECT_EQ(target.SdramWrites(), 0);
    EXPECT_TRUE(target.IsSdramWriteProtected()) << "protection restored after the failed write";
    // The register itself is checked too, so the restored state is the one written on the card.
    EXPECT_EQ(target.Register32(kRegisterWriteProtect), 0xFF000000u);
}

TEST_F(LinkEndToEndTest, SenderMemoryTransactions)
{
    std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
    UsbCommandTransport& transport = core->Transport();
    const std::vector<uint8_t> data = Pattern(64, 9);
    // A plain memory write; both readers below have to return the same bytes.
    ASSERT_TRUE(transport.write_data(0xA70800, data.data(), 64));
    EXPECT_EQ(card->Memory().Read(0xA70800, 64), data);
    // read_order delivers the 2-byte prefix together with the data, so its buffer must be 2 bytes
    // larger than the length asked for: 64 + 2.
    uint8_t withPrefix[66];
    ASSERT_TRUE(transport.read_order(0xA70800, withPrefix, 64));
    EXPECT_EQ(withPrefix[0], kServiceReadMemory) << "the card's answer prefix comes first";
    EXPECT_TRUE(std::equal(data.begin(), data.end(), withPrefix + 2));
    uint8_t sixteen[16];
    // Here the buffer is exactly 16 bytes, since the prefix is removed before copying.
    ASSERT_TRUE(transport.read_order16(0xA70800, sixteen));
    EXPECT_TRUE(std::equal(sixteen, sixteen + 16, data.begin())) << "read_order16 drops the prefix";
}

TEST_F(LinkEndToEndTest, SenderCardTransactionHeadersAndFailures)
{
    std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
    SenderCardTransactions& sender = core->Sender();
    ASSERT_TRUE(sender.SendSenderControlCode(0x81));
    // The whole 16-byte header as it goes over the bus; the control code stands at index 8.
    const std::vector<uint8_t> erase = {0x02, 0x2E, 0, 0, 0, 0, 0, 0, 0x81, 0, 0, 0, 0, 0, 0, 0};
    // front() on an empty log would be undefined, so the test stops here if nothing was sent.
    ASSERT_FALSE(card->Log().empty());
    EXPECT_EQ(card->Log().front().bytes, erase);
    EXPECT_EQ(card->ControlCodes().back(), 0x81u);
    ASSERT_TRUE(sender.SendSenderDisplayFlag(true));
    // Switching on is sent as 0x55, not as 1.
    EXPECT_EQ(card->DisplaySwitches().back(), 0x55u);

    const std::vector<uint8_t> data = Pattern(256, 4);
    ASSERT_TRUE(sender.WriteSenderData(data.data(), 256, 0x81000));
    uint8_t read[256] = {};
    ASSERT_TRUE(sender.ReadSenderData(read, 256, 0x81000));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), read));

    // A wrong acknowledgement ends the write before its data; errors are neither counted nor cleared.
    card->ClearLog();
    // The fault hits the answer to the header. Sending the data regardless would put it on the bus
    // although the card had not accepted the header.
    card->InjectWrongAck(0x05);
    EXPECT_FALSE(sender.WriteSenderData(data.data(), 256, 0x81000));
    EXPECT_EQ(card->Log().size(), 2u) << "header and acknowledgement only";
    // Unlike the register writers, these transactions leave the error count alone, so it stays 0
    // after a failure.
    EXPECT_EQ(device->ErrorCount(), 0);

    // A short read leaves the destination untouched.
    uint8_t untouched[256];
    // A fill value that makes any byte written by the failed read visible.
    std::fill(std::begin(untouched), std::end(untouched), uint8_t{0xEE});
    card->InjectShortRead(kPipeDataIn, 1);
    EXPECT_FALSE(sender.ReadSenderData(untouched, 256, 0x81000));
    EXPECT_TRUE(std::all_of(std::begin(untouched), std::end(untouched), [](uint8_t b) { return b == 0xEE; }));
    device->ClearErrors();

    // Size 0 still reads the 2-byte prefix; more than 514 bytes is refused.
    card->ClearLog();
    EXPECT_TRUE(sender.ReadSenderData(untouched, 0, 0x81000));
    // Header, acknowledgement and the prefix: even a read of no bytes has to fetch those two, or
    // they would remain for the next transfer.
    ASSERT_EQ(card->Log().size(), 3u);
    EXPECT_EQ(card->Log().back().bytes.size(), 2u);
    std::vector<uint8_t> big(515);
    // The buffer really has 515 bytes, so only the limit of 514 can be the reason for the refusal.
    EXPECT_FALSE(sender.ReadSenderData(big.data(), 515, 0x81000));

    // An erase whose status is missing is a failure.
    card->InjectTimeout(kPipeStatus);
    EXPECT_FALSE(sender.SendSenderControlCode(0x82));
}

TEST_F(LinkEndToEndTest, CardInformationAndPictureParameters)
{
    card->Port(1).Card(1)->SetCardCode(0x52430001, 0x00000002);
    ReceiverTypeEntry entry;
    // The upper half is the card code and the lower half the version. The card reports 2 and the
    // entry has 3, which is what adds the beta suffix.
    entry.version = (uint64_t{0x52430001} << 32) | 3;
    entry.type = 4;
    entry.name = L"RC-1";
    core->ReceiverTypes().Add(entry);
    ReceiverCardInfo info;
    uint32_t status = 0;
    // Port 1, card 1 is the one given the code above. The entry has to be in the list before the
    // read, because the name is looked up then.
    ASSERT_TRUE(core->ReadReceiverCardInfo(info, 1, 1, status));
    EXPECT_TRUE(info.valid);
    EXPECT_EQ(info.CardCode(), 0x52430001u);
    EXPECT_EQ(info.entry.name, L"RC-1 - beta") << "the card's version is below the entry's";
    EXPECT_EQ(info.entry.type, 4);

    ReceiverCardInfo missing;
    card->Port(1).Card(0)->SetPresent(false);
    // The record stays invalid, and the status tells a missing answer from a damaged one.
    EXPECT_FALSE(core->ReadReceiverCardInfo(missing, 1, 0, status));
    EXPECT_FALSE(missing.valid);
    EXPECT_EQ(status, kTransferNoAnswer);

    // Picture parameters of a type 2 card: big-endian fields.
    uint8_t block[64] = {};
    // 0x0810 is 2064, and taking off the 16 of the next field leaves a width of 2048. The height
    // is stored less one: 0x0437 is 1079 for 1080 lines.
    block[4] = 0x08; block[5] = 0x10;  // 2064
    block[6] = 0x00; block[7] = 0x10;  // 16 -> width 2048
    block[12] = 0x04; block[13] = 0x37;  // 1079 -> height 1080
    // The number of periods is stored less one, as 0x0C, 0xB7, 0x34. The rate is kept in
    // hundredths of a hertz, so 60.000024 Hz becomes 6000.
    const uint32_t periods = 833333 - 1;  // 60.000024 Hz
    block[17] = static_cast<uint8_t>(periods >> 16);
    block[18] = static_cast<uint8_t>(periods >> 8);
    block[19] = static_cast<uint8_t>(periods);
    card->Memory().Write(kParameterBlockAddress, block, 64);
    // The card memory is only the source; the values of the core change with this call.
    ASSERT_TRUE(core->ReadVGAParameter());
    EXPECT_EQ(core->ScreenWidth(), 2048);
    EXPECT_EQ(core->ScreenHeight(), 1080);
    EXPECT_EQ(core->RefreshRate(), 6000);
    // A card that reports no periods at all: a rate beyond any int is kept at the largest.
    block[17] = block[18] = block[19] = 0;
    card->Memory().Write(kParameterBlockAddress, block, 64);
    ASSERT_TRUE(core->ReadVGAParameter());
    // With a stored 0 the rate would be 5,000,000,000 hundredths, above the 2,147,483,647 an int
    // can hold. Without the limit the conversion would give a meaningless number.
    EXPECT_EQ(core->RefreshRate(), std::numeric_limits<int>::max());
    card->SetNoPictureParameters(true);
    // A card without picture parameters is not an error: the call succeeds and sets the values to
    // 0 instead of keeping those of the last read.
    ASSERT_TRUE(core->ReadVGAParameter());
    EXPECT_EQ(core->ScreenWidth(), 0);
    EXPECT_EQ(core->RefreshRate(), 0);
}

// Code that needs both locks gets them from one call, so the order is the same everywhere and two
// threads cannot each wait for the other's lock.
TEST_F(LinkEndToEndTest, DeviceLockIsRecursiveAndComesBeforeTheGridLock)
{
    // The result owns both locks and releases them at the end of the test, so they are held during
    // the read below.
    auto locks = core->LockDeviceAndGrid();
    EXPECT_TRUE(locks.device.owns_lock());
    EXPECT_TRUE(locks.grid.owns_lock());
    // An operation that takes the device lock again from the same thread does not block.
    ReceiverCardInfo info;
    uint32_t status = 0;
    // ReadReceiverCardInfo takes the device lock itself. With a mutex that is not recursive this
    // second locking from the same thread could hang.
    EXPECT_TRUE(core->ReadReceiverCardInfo(info, 0, 0, status));
}
