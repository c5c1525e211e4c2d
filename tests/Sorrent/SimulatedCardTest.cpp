// The simulated card's own rules, driven through the transport interface: flash
// that only clears bits, refused headers and packets, index 255 fan-out, SDRAM
// write protection, the answer to a read, data that comes in several transfers, and
// the sparse memory behind it all.

#include "platform/Checksums.h"
#include "platform/LedCardFirmware.h"
#include "common/usb/sim/SimulatedUsbBus.h"
#include "common/usb/sim/SparseMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using namespace ledcard;

// Builds the 16-byte command header that opens each exchange. Only the direction, service, address
// and size fields are filled; the other bytes stay zero, and the card refuses a header that has
// byte 5 set.
std::vector<uint8_t> Header(uint8_t direction, uint8_t service, uint32_t address, uint16_t size)
{
    std::vector<uint8_t> h(16, 0);
    h[0] = direction;
    h[1] = service;
    // Multi-byte fields go least significant byte first, the reverse of the packets built below:
    // address 0x81000 becomes 00 10 08 00 in bytes 8 to 11.
    for (int i = 0; i < 4; ++i)
        h[static_cast<size_t>(8 + i)] = static_cast<uint8_t>(address >> (8 * i));
    h[12] = static_cast<uint8_t>(size);
    h[13] = static_cast<uint8_t>(size >> 8);
    return h;
}

// Gives each test a new bus with a single sending card and an open connection, so counters, flash
// and memory start fresh. The helpers run complete exchanges; tests that look at a single phase
// issue the reads and writes themselves.
class SimulatedCardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        card = &bus.AddCard();
        connection = bus.Open(bus.PathOf(0));
        // A fatal failure in SetUp keeps the test body from running, so the helpers can use the
        // connection without a null check.
        ASSERT_NE(connection, nullptr);
    }

    // A write transaction: header, acknowledgement 2, data, 2-byte reply.
    bool WriteExchange(uint8_t service, uint32_t address, const std::vector<uint8_t>& data)
    {
        // The header's size field has 16 bits, so data must stay below 65536 bytes or the
        // announced size would be cut.
        const std::vector<uint8_t> h = Header(kDirectionWrite, service, address, static_cast<uint16_t>(data.size()));
        uint8_t ack = 0;
        uint8_t reply[2];
        // The phases depend on each other, so the chain stops at the first one that fails. The two
        // reply bytes must arrive, but their values are not looked at. True therefore means only
        // that the sending card took the bytes: a packet that a receiving card refuses still gives
        // true, and tests must check counters or registers for that.
        return connection->Write(kPipeCommand, h.data(), 16, 2000).transferred == 16 &&
               connection->Read(kPipeStatus, &ack, 1, 2000).transferred == 1 && ack == kAckWrite &&
               connection->Write(kPipeDataOut, data.data(), static_cast<int>(data.size()), 2000).transferred ==
                   static_cast<int>(data.size()) &&
               connection->Read(kPipeStatus, reply, 2, 2000).transferred == 2;
    }

    // A read transaction: header, status byte 1, size + 2 bytes; the data without the prefix.
    std::optional<std::vector<uint8_t>> ReadExchange(uint8_t service, uint32_t address, uint16_t size)
    {
        const std::vector<uint8_t> h = Header(kDirectionRead, service, address, size);
        uint8_t status = 0;
        // The card puts two bytes in front of the data, so a read of 2 bytes transfers 4. The
        // prefix is dropped below without being checked.
        std::vector<uint8_t> answer(size + 2u);
        if (connection->Write(kPipeCommand, h.data(), 16, 2000).transferred != 16 ||
            connection->Read(kPipeStatus, &status, 1, 2000).transferred != 1 || status != kStatusReadReady ||
            connection->Read(kPipeDataIn, answer.data(), size + 2, 2000).transferred != size + 2)
            return std::nullopt;
        return std::vector<uint8_t>(answer.begin() + 2, answer.end());
    }

    // A receiving-card packet for port 0 (target flag 1: bit 15 clear).
    static std::vector<uint8_t> Packet(uint8_t service, int index, uint32_t address, const std::vector<uint8_t>& data,
                                       uint16_t size, bool crc, uint16_t fill = 0)
    {
        // Layout: 2 sync bytes, 14 header bytes, 2 checksum bytes, then the data and an optional
        // 2-byte CRC. The data thus starts at offset 18. The size is a separate argument because a
        // read request announces how much it wants while carrying no data.
        std::vector<uint8_t> p = {kPacketSync, kPacketSync};
        // The bare index leaves bit 15 and the port bit clear, which is why these packets are
        // accepted on port 0 and refused on port 1.
        const uint16_t target = static_cast<uint16_t>(index);
        const uint16_t source = kAddressSourceBit | kSourceIndex;
        std::vector<uint8_t> h = {kPacketVersion, service, static_cast<uint8_t>(target >> 8), static_cast<uint8_t>(target),
                                  static_cast<uint8_t>(address >> 24), static_cast<uint8_t>(address >> 16),
                                  static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address),
                                  static_cast<uint8_t>(size >> 8), static_cast<uint8_t>(size),
                                  static_cast<uint8_t>(source >> 8), static_cast<uint8_t>(source),
                                  static_cast<uint8_t>(fill >> 8), static_cast<uint8_t>(fill)};
        // The checksum is the plain sum of the 14 header bytes, without the sync bytes. Its
        // largest value, 14 * 255 = 3570, fits the 16 bits stored. Damage to the data does not
        // touch it; only the CRC notices that.
        unsigned sum = 0;
        for (uint8_t b : h)
            sum += b;
        h.push_back(static_cast<uint8_t>(sum >> 8));
        h.push_back(static_cast<uint8_t>(sum));
        p.insert(p.end(), h.begin(), h.end());
        p.insert(p.end(), data.begin(), data.end());
        // The CRC covers the data alone and goes high byte first, like the packet's other fields.
        if (crc) {
            const uint16_t value = platform::Crc16Xmodem(data.data(), data.size());
            p.push_back(static_cast<uint8_t>(value >> 8));
            p.push_back(static_cast<uint8_t>(value));
        }
        return p;
    }

    // A write whose announced size equals its data and which carries a CRC. The index is the
    // card's place on the port, or 255 for all of them.
    static std::vector<uint8_t> RegisterWrite(int index, uint32_t address, const std::vector<uint8_t>& data)
    {
        return Packet(kPacketServiceWrite, index, address, data, static_cast<uint16_t>(data.size()), true);
    }

    // Cards react to their own index only after this packet, so tests add the cards of port 0
    // first and then call this. A failed assertion here ends only the helper, not the test that
    // called it.
    void IssueAddresses()
    {
        ASSERT_TRUE(WriteExchange(kServicePassPacket, kPortSelector[0],
                                  Packet(kPacketServiceWrite, kReceiverIndexAll, kAddressIssueCommand, {0, 0, 0, 0}, 4, false)));
        // A completed exchange does not prove that the port accepted the packet, so its state is
        // asked for as well.
        ASSERT_TRUE(card->Port(0).AddressesIssued());
    }

    // Declared before the connection so that it is destroyed after it, since members go in reverse
    // order. The card pointer below refers to the object AddCard returned and owns nothing.
    sim::SimulatedUsbBus bus;
    sim::SimulatedSendingCard* card = nullptr;
    std::unique_ptr<platform::IUsbConnection> connection;
};

}  // namespace

// Programming can turn a 1 into a 0 but not back, so a second write without an erase leaves the
// AND of old and new bytes.
TEST_F(SimulatedCardTest, FlashOnlyClearsBitsUntilTheSectorIsErased)
{
    const uint32_t address = 0x81000;
    ASSERT_TRUE(WriteExchange(kServiceSenderData, address, {0xF0, 0x0F}));
    EXPECT_EQ(ReadExchange(kServiceSenderData, address, 2), (std::vector<uint8_t>{0xF0, 0x0F}));
    // 0xF0 & 0x0F gives 0x00 and 0x0F & 0xFF gives 0x0F. Each of the two bytes asks for bits that
    // are already cleared, so this single write counts two conflicts.
    ASSERT_TRUE(WriteExchange(kServiceSenderData, address, {0x0F, 0xFF}));
    EXPECT_EQ(ReadExchange(kServiceSenderData, address, 2), (std::vector<uint8_t>{0x00, 0x0F})) << "written without erase";
    EXPECT_EQ(card->Flash().ProgramConflicts(), 2);

    // The address field carries the sector number here: 0x81000 / 0x1000 = 0x81. With size 0 there
    // is no data phase, and a single status byte completes the command, so WriteExchange does not
    // fit.
    const std::vector<uint8_t> erase = Header(kDirectionWrite, kServiceControlCode, 0x81, 0);
    uint8_t status = 0;
    ASSERT_EQ(connection->Write(kPipeCommand, erase.data(), 16, 2000).transferred, 16);
    ASSERT_EQ(connection->Read(kPipeStatus, &status, 1, 2000).transferred, 1);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(card->Flash().EraseCount(0x81), 1);
    // The whole sector is read, not just the two bytes written, because the erase must set each of
    // its bytes to 0xFF.
    const std::vector<uint8_t> sector = card->Flash().Read(0x81000, kFlashSectorSize);
    EXPECT_TRUE(std::all_of(sector.begin(), sector.end(), [](uint8_t b) { return b == 0xFF; }));
    // Only the two writes count as programming; the erase has its own count per sector.
    EXPECT_EQ(card->Flash().ProgramCount(), 2);
}

// A refusal shows only as silence: the header transfer itself still completes with 16 bytes, and
// the status read then runs into its timeout.
TEST_F(SimulatedCardTest, AMalformedHeaderGetsNoAnswer)
{
    std::vector<uint8_t> h = Header(kDirectionRead, kServiceKeepAlive, 0, 8);
    // Byte 5 lies between the service and the address, where a well-formed header has zero.
    h[5] = 1;
    ASSERT_EQ(connection->Write(kPipeCommand, h.data(), 16, 2000).transferred, 16);
    uint8_t status = 0;
    const int64_t before = bus.Clock().NowMs();
    EXPECT_EQ(connection->Read(kPipeStatus, &status, 1, 2000).status, platform::UsbTransferStatus::TimedOut);
    // Time is the bus's own clock, so the timed-out read moves it by exactly the 2000 ms asked for
    // and an exact comparison holds.
    EXPECT_EQ(bus.Clock().NowMs() - before, 2000);
    EXPECT_EQ(card->HeadersRefused(), 1);
}

// Damages one bit of a good packet at a time and expects the matching counter to rise while the
// register stays untouched. The good packet comes last to show that nothing but the damage kept
// the others out.
TEST_F(SimulatedCardTest, PacketsFailingACheckAreIgnored)
{
    card->Port(0).AddCard();
    IssueAddresses();
    // With 4 data bytes the packet is 24 long: sync at 0 and 1, header at 2 to 15, checksum at 16
    // and 17, data at 18 to 21, CRC at 22 and 23. The offsets in the rows below follow from this.
    const std::vector<uint8_t> good = RegisterWrite(0, kRegisterBrightness, {0xFF, 0x10, 0x20, 0x30});
    struct Row {
        const char* name;
        size_t offset;  // byte flipped, or SIZE_MAX for none
        // A pointer to member lets each row name the counter it expects to move.
        int sim::PortCounters::*counter;
    };
    const Row rows[] = {
        {"sync byte", 1, &sim::PortCounters::refusedFormat},
        {"header checksum", 17, &sim::PortCounters::refusedChecksum},
        {"CRC of the data", 24 - 1, &sim::PortCounters::refusedCrc},
        {"data byte under the CRC", 19, &sim::PortCounters::refusedCrc},
    };
    for (const Row& row : rows) {
        std::vector<uint8_t> bad = good;
        bad[row.offset] ^= 0x01;
        // The last two rows share the CRC counter, so it goes from 0 to 1 to 2; comparing with the
        // value before keeps the rows independent.
        const int before = card->Port(0).Counters().*row.counter;
        ASSERT_TRUE(WriteExchange(kServicePassPacket, kPortSelector[0], bad)) << row.name;
        EXPECT_EQ(card->Port(0).Counters().*row.counter, before + 1) << row.name;
        EXPECT_EQ(card->Port(0).Card(0)->Register32(kRegisterBrightness), 0u) << row.name;
    }
    // The same packet on port 1 carries the wrong port bit and target flag.
    ASSERT_TRUE(WriteExchange(kServicePassPacket, kPortSelector[1], good));
    // The packet is intact, so it passes the format, checksum and CRC checks and is turned away
    // for its address alone.
    EXPECT_EQ(card->Port(1).Counters().refusedAddress, 1);
    ASSERT_TRUE(WriteExchange(kServicePassPacket, kPortSelector[0], good));
    // Register bytes are taken high byte first: FF 10 20 30 reads as 0xFF102030.
    EXPECT_EQ(card->Port(0).Card(0)->Register32(kRegisterBrightness), 0xFF102030u) << "the good packet";
}

// Index 255 addresses the whole chain, including the power card, but stays within its port. A
// write to a single index changes only that card.
TEST_F(SimulatedCardTest, Index255ReachesEveryCardOfThePort)
{
    for (int i = 0; i < 3; ++i)
        card->Port(0).AddCard();
    card->Port(0).AddPowerCard();
    card->Port(1).AddCard();
    // This goes out before IssueAddresses on purpose. The exchange succeeds, yet card 1 does not
    // know its index and keeps 0.
    ASSERT_TRUE(WriteExchange(kServicePassPacket, kPortSelector[0], RegisterWrite(1, kRegisterBpv, {0x80, 0, 0, 7})));
    EXPECT_EQ(card->Port(0).Card(1)->Register32(kRegisterBpv), 0u) << "before the address issue only 255 reaches a card";
    IssueAddresses();

    ASSERT_TRUE(WriteExchange(kServicePassPacket, kPortSelector[0], RegisterWrite(255, kRegisterBpv, {0x80, 0, 0, 9})));
    // The three receiving cards have indexes 0 to 2 in the order they were added; the power card
    // answers to an index of its own.
    for (int index : {0, 1, 2, kReceiverIndexPower})
        EXPECT_EQ(card->Port(0).Card(index)->Register32(kRegisterBpv), 0x80000009u) << "card " << index;
    EXPECT_EQ(card->Port(1).Card(0)->Register32(kRegisterBpv), 0u) << "the other port";

    // A different last byte, 3 instead of 9, tells this write from the fan-out: card 1 must change
    // while card 0 keeps 0x80000009.
    ASSERT_TRUE(WriteExchange(kServicePassPacket, kPortSelector[0], RegisterWrite(1, kRegisterBpv, {0x80, 0, 0, 3})));
    EXPECT_EQ(card->Port(0).Card(1)->Register32(kRegisterBpv), 0x80000003u);
    EXPECT_EQ(card->Port(0).Card(0)->Register32(kRegisterBpv), 0x80000009u);
}

// The same packet is sent before and after the protect register is written, so the protection
// alone decides the different outcome.
TEST_F(SimulatedCardTest, SdramWritesNeedTheProtectionLifted)
{
    card->Port(0).AddCard();
    IssueAddresses();
    const std::vector<uint8_t> data = {1, 2, 3, 4};
    ASSERT_TRUE(WriteExchange(kServicePassPacket, kPortSelector[0], RegisterWrite(0, 0x222000, data)));
    sim::SimulatedReceiverCard& receiver = *card->Port(0).Card(0);
    // The refusal happens in the receiving card, behind a successful exchange, so its own counter
    // is the evidence.
    EXPECT_EQ(receiver.SdramWritesRefused(), 1);
    ASSERT_TRUE(WriteExchange(kServicePassPacket, kPortSelector[0], RegisterWrite(0, kRegisterWriteProtect, {0xFF, 0, 0, 0x0A})));
    ASSERT_TRUE(WriteExchange(kServicePassPacket, kPortSelector[0], RegisterWrite(0, 0x222000, data)));
    EXPECT_EQ(receiver.Sdram().Read(0x222000, 4), data);
    // Mirror sector 0x222 into flash (start sector in bits 20-29, count in bits 10-19, mode 0x0A).
    const uint32_t mirror = kMirrorInfoMarker | (0x222u << 20) | (1u << 10) | kMirrorCopyMode;
    // The combined word goes out high byte first. Sector 0x222 stands for address 0x222 * 0x1000 =
    // 0x222000, the place just written, and 0x222 << 20 contributes 0x22200000 to the word.
    ASSERT_TRUE(WriteExchange(kServicePassPacket, kPortSelector[0],
                              RegisterWrite(0, kRegisterMirrorInfo,
                                            {static_cast<uint8_t>(mirror >> 24), static_cast<uint8_t>(mirror >> 16),
                                             static_cast<uint8_t>(mirror >> 8), static_cast<uint8_t>(mirror)})));
    // Nothing wrote to this flash directly, so finding the data here shows that the mirror command
    // copied it from SDRAM.
    EXPECT_EQ(receiver.Flash().Read(0x222000, 4), data);
}

// A register read takes two exchanges: a packet passes the request to the card, then a separate
// header collects the answer from the port.
TEST_F(SimulatedCardTest, AReadIsAnsweredWithTheAddressesExchanged)
{
    card->Port(0).AddCard().SetCardCode(0x11223344, 0x55667788);
    IssueAddresses();
    // The request announces 128 bytes but carries none, so it has no CRC. 0x1234 goes in the last
    // header field and must come back unchanged.
    ASSERT_TRUE(WriteExchange(kServicePassPacket, kPortSelector[0], Packet(kPacketServiceRead, 0, kRegisterPage, {}, 128, false, 0x1234)));
    const std::vector<uint8_t> collect = Header(kDirectionRead, kServiceCollectAnswer, kPortSelector[0], 0);
    ASSERT_EQ(connection->Write(kPipeCommand, collect.data(), 16, 2000).transferred, 16);
    // The collect header is answered with three status bytes; the second holds the length of the
    // waiting answer.
    uint8_t status[3] = {};
    ASSERT_EQ(connection->Read(kPipeStatus, status, 3, 2000).transferred, 3);
    EXPECT_EQ(status[0], 1);
    // 146 is 16 bytes of header and checksum, 128 of data and 2 of CRC. The answer has no sync
    // bytes, so its fields sit two bytes earlier than in Packet: target at 2, source at 10, data
    // at 16, CRC at 144.
    ASSERT_EQ(status[1], 146);
    std::vector<uint8_t> answer(146);
    ASSERT_EQ(connection->Read(kPipeDataIn, answer.data(), 146, 2000).transferred, 146);
    EXPECT_EQ((answer[2] << 8) | answer[3], kAddressSourceBit | kSourceIndex) << "target = request's source";
    EXPECT_EQ((answer[10] << 8) | answer[11], 0) << "source = request's target";
    EXPECT_EQ((answer[12] << 8) | answer[13], 0x1234) << "serial number kept";
    // The card code is stored high byte first, so 0x11 of 0x11223344 leads. The next check finds
    // 0x88, the last byte of 0x55667788.
    EXPECT_EQ(answer[16 + kInfoCardCode], 0x11);
    EXPECT_EQ(answer[16 + kInfoCardVersion + 7], 0x88);
    const uint16_t crc = platform::Crc16Xmodem(answer.data() + 16, 128);
    EXPECT_EQ((answer[144] << 8) | answer[145], crc);
}

// A host may split the data phase freely. The card must collect the pieces until the announced
// size is reached and only then reply and act on them as one write.
TEST_F(SimulatedCardTest, DataInSeveralTransfersIsTakenAsOneWrite)
{
    card->Port(0).AddCard();
    IssueAddresses();
    // 300 bytes need both bytes of the size field. Neighbouring values differ by 7, so a lost,
    // doubled or shifted byte would show in the comparison.
    std::vector<uint8_t> bytes(300);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 1);
    // 18 bytes before the data, 36 of data and 2 of CRC make this packet 56 bytes, much shorter
    // than the memory write.
    const std::vector<uint8_t> packet = RegisterWrite(0, kRegisterPage, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 36));
    struct Row {
        const char* name;
        std::vector<int> pieces;  // sizes of the data transfers, the last one takes the rest
    };
    const Row rows[] = {{"whole", {}}, {"one byte, then the rest", {1}}, {"in three", {100, 150}}, {"all but the last byte", {299}}};
    uint32_t address = 0x120000;
    for (const Row& row : rows) {
        // Sending-card memory and a packet for the port, each in the row's pieces.
        for (const bool packetForPort : {false, true}) {
            const std::vector<uint8_t>& data = packetForPort ? packet : bytes;
            const uint8_t service = packetForPort ? kServicePassPacket : kServiceWriteMemory;
            const uint32_t target = packetForPort ? kPortSelector[0] : address;
            const std::vector<uint8_t> h = Header(kDirectionWrite, service, target, static_cast<uint16_t>(data.size()));
            uint8_t ack = 0;
            ASSERT_EQ(connection->Write(kPipeCommand, h.data(), 16, 2000).transferred, 16) << row.name;
            ASSERT_EQ(connection->Read(kPipeStatus, &ack, 1, 2000).transferred, 1) << row.name;
            size_t done = 0;
            for (const int piece : row.pieces) {
                // Keeps at least one byte back for the final transfer, whatever the row asks. For
                // the 56-byte packet, pieces {100, 150} become 55 and then 0, an empty transfer;
                // for 300 bytes they stay 100 and 150, leaving 50.
                const size_t size = std::min(static_cast<size_t>(piece), data.size() - done - 1);
                ASSERT_EQ(connection->Write(kPipeDataOut, data.data() + done, static_cast<int>(size), 2000).transferred,
                          static_cast<int>(size))
                    << row.name;
                done += size;
                uint8_t early[2];
                // The short wait must time out, and the failed read must not disturb the write
                // that is still in progress.
                EXPECT_EQ(connection->Read(kPipeStatus, early, 2, 100).status, platform::UsbTransferStatus::TimedOut)
                    << row.name << ": no reply before the last byte";
            }
            ASSERT_EQ(connection->Write(kPipeDataOut, data.data() + done, static_cast<int>(data.size() - done), 2000).transferred,
                      static_cast<int>(data.size() - done))
                << row.name;
            uint8_t reply[2];
            ASSERT_EQ(connection->Read(kPipeStatus, reply, 2, 2000).transferred, 2) << row.name;
        }
        EXPECT_EQ(card->Memory().Read(address, bytes.size()), bytes) << row.name;
        const std::vector<uint8_t> registers = card->Port(0).Card(0)->Registers(kRegisterPage, 36);
        EXPECT_EQ(registers, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 36)) << row.name;
        // The next row uses untouched memory, so it cannot pass on bytes left by this one.
        address += 0x1000;
    }
    // All rows write the same registers, so their contents alone cannot tell the rows apart. A
    // packet joined wrongly would fail its CRC and show here.
    EXPECT_EQ(card->Port(0).Counters().refusedCrc, 0);

    // More bytes than announced: the announced ones are taken, the transfer ends short.
    const std::vector<uint8_t> h = Header(kDirectionWrite, kServiceWriteMemory, 0x130000, 4);
    uint8_t ack = 0;
    ASSERT_EQ(connection->Write(kPipeCommand, h.data(), 16, 2000).transferred, 16);
    ASSERT_EQ(connection->Read(kPipeStatus, &ack, 1, 2000).transferred, 1);
    const platform::UsbTransferResult longer = connection->Write(kPipeDataOut, bytes.data(), 6, 2000);
    EXPECT_EQ(longer.status, platform::UsbTransferStatus::Short);
    EXPECT_EQ(longer.transferred, 4);
    // The fifth and sixth bytes stay at 0, so the surplus was dropped and did not spill past the
    // announced range.
    EXPECT_EQ(card->Memory().Read(0x130000, 6), (std::vector<uint8_t>{bytes[0], bytes[1], bytes[2], bytes[3], 0, 0}));
}

// Rows build on each other: each change starts from the state the previous one left, so their
// order matters. The flag must be honoured whether it changes by setter, by USB write, directly in
// memory or by replacing the memory object.
TEST_F(SimulatedCardTest, TheCardsFollowThePortTargetFlagWhereverItIsWritten)
{
    // The packets of the fixture carry bit 15 clear: taken while port 0's flag is 1
    // (bit 15 of the flag word clear), refused while it is 0, however the flag word
    // in the sending card's memory changed since the last packet.
    card->Port(0).AddCard();
    IssueAddresses();
    // The flag word lies 10 bytes into the port's target flag block and is stored high byte first,
    // so {0x80, 0x00} sets bit 15.
    const uint32_t flagWord = kPortTargetFlagAddress[0] + 10;
    struct Row {
        const char* name;
        std::function<void()> change;
        bool taken;
    };
    const Row rows[] = {
        {"as set up", [] {}, true},
        {"flag 0 through the card's own setter", [this] { card->SetPortTargetFlag(0, 0); }, false},
        {"flag 1 written by the host", [&] { ASSERT_TRUE(WriteExchange(kServiceWriteMemory, flagWord, {0x00, 0x00})); }, true},
        {"flag 0 written by the host", [&] { ASSERT_TRUE(WriteExchange(kServiceWriteMemory, flagWord, {0x80, 0x00})); }, false},
        {"flag 1 written into the memory directly",
         [&] {
             const uint8_t word[2] = {0x00, 0x00};
             card->Memory().Write(flagWord, word, 2);
         },
         true},
        {"memory cleared (bit 15 reads as the fill, clear)", [this] { card->Memory().Clear(); }, true},
        {"memory replaced by one with flag 0",
         [&] {
             sim::SparseMemory other;
             const uint8_t word[2] = {0x80, 0x00};
             other.Write(flagWord, word, 2);
             card->Memory() = std::move(other);
         },
         false},
    };
    // Each row writes a new value, so a refused packet cannot look accepted. Row two sends
    // 0x80000002, is refused, and the register still holds 0x80000001.
    uint8_t value = 0;
    for (const Row& row : rows) {
        row.change();
        ++value;
        const int refusedBefore = card->Port(0).Counters().refusedAddress;
        ASSERT_TRUE(WriteExchange(kServicePassPacket, kPortSelector[0], RegisterWrite(0, kRegisterBpv, {0x80, 0, 0, value})))
            << row.name;
        EXPECT_EQ(card->Port(0).Card(0)->Register32(kRegisterBpv) == (0x80000000u | value), row.taken) << row.name;
        // The counter proves that a missing write was refused for its address and not lost for
        // another reason.
        EXPECT_EQ(card->Port(0).Counters().refusedAddress, refusedBefore + (row.taken ? 0 : 1)) << row.name;
    }
}

// A card that serves a running program (the launcher's --simulated-card) must not
// grow with its traffic: the transfer log is kept only for a test that asks for it.
TEST_F(SimulatedCardTest, TheTransferLogIsKeptOnlyWhenAskedFor)
{
    const std::vector<uint8_t> data(256, 0x5A);
    // Each exchange makes four transfers, so this loop would leave 800 records if the log were on
    // by default.
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(WriteExchange(kServiceWriteMemory, 0x1000, data));
    EXPECT_TRUE(card->Log().empty()) << "a card nobody asked to log keeps no record of its transfers";

    card->SetLogging(true);
    ASSERT_TRUE(WriteExchange(kServiceWriteMemory, 0x2000, data));
    const std::vector<sim::TransferRecord> log = card->Log();
    // Fatal because the next lines index the log. Records follow the order of the transfers, which
    // puts the data at index 2.
    ASSERT_EQ(log.size(), 4u) << "header, acknowledgement, data and reply";
    EXPECT_TRUE(log[2].out);
    EXPECT_EQ(log[2].bytes, data);

    card->SetLogging(false);
    ASSERT_TRUE(WriteExchange(kServiceWriteMemory, 0x3000, data));
    // Switching the log off stops new records but keeps the four already there; only ClearLog
    // removes them.
    EXPECT_EQ(card->Log().size(), 4u) << "logging off again adds nothing";
    card->ClearLog();
    EXPECT_TRUE(card->Log().empty());
}

// Checks that writes join correctly across internal boundaries and that a copied memory shares no
// later change with its source, in either direction.
TEST(SparseMemoryTest, WritesAcrossPagesAndRegionsReadBackAndCopiesStandAlone)
{
    struct Row {
        const char* name;
        uint32_t address;
        size_t length;
    };
    // Each row hits a different boundary: 0x2FF8 + 16 ends at 0x3008, 0x3FFFF0 + 64 passes
    // 0x400000, and the last row ends exactly at 0xFFFFFFFF.
    const Row rows[] = {
        {"inside one page", 0x1010, 16},
        {"across a page boundary", 0x2FF8, 16},
        {"across a 4 MB region", 0x3FFFF0, 64},
        {"several pages", 0x10000, 3 * 4096 + 5},
        {"top of the address space", 0xFFFFFFF0u, 16},
    };
    // A fill other than 0 makes untouched bytes distinguishable from zeroed ones.
    sim::SparseMemory memory(0xEE);
    for (const Row& row : rows) {
        std::vector<uint8_t> data(row.length);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<uint8_t>(row.address + i * 13);
        memory.Write(row.address, data.data(), data.size());
        EXPECT_EQ(memory.Read(row.address, row.length), data) << row.name;
        // The sum may wrap: 0xFFFFFFF0 + 16 is 0 in 32 bits, and minus 1 gives 0xFFFFFFFF, the
        // last byte written.
        EXPECT_EQ(memory.At(row.address + static_cast<uint32_t>(row.length) - 1), data.back()) << row.name;
        if (row.address >= 8) {
            // The eight bytes before a row must still be fill, so a new row must not start within
            // eight bytes after another row's data.
            EXPECT_EQ(memory.Read(row.address - 8, 8), std::vector<uint8_t>(8, 0xEE)) << row.name << ": bytes before";
        }
    }
    EXPECT_EQ(memory.At(0x800000), 0xEE) << "never written";

    sim::SparseMemory copy = memory;
    const uint8_t changed[4] = {1, 2, 3, 4};
    // The original and the copy are changed at different places, and each is then checked where
    // the other one was changed.
    memory.Write(0x1010, changed, 4);
    copy.Write(0x3FFFF0, changed, 4);
    EXPECT_EQ(copy.At(0x1010), static_cast<uint8_t>(0x1010)) << "the copy keeps its own pages";
    EXPECT_EQ(memory.At(0x3FFFF0), static_cast<uint8_t>(0x3FFFF0)) << "the original keeps its own pages";
    memory.Clear();
    EXPECT_EQ(memory.Read(0x1010, 2), std::vector<uint8_t>(2, 0xEE));
    // The copy survives the clearing of its source. Byte 1 of the first row was 0x10 + 13 = 0x1D.
    EXPECT_EQ(copy.At(0x1011), static_cast<uint8_t>(0x1010 + 13));
}
