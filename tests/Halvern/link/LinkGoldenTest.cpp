// Golden values of the link protocol, laid out by hand.

#include "Halvern/carddata/BrightnessCode.h"
#include "Halvern/link/CardAddress.h"
#include "Halvern/link/LinkChecksums.h"
#include "Halvern/link/PacketSerialCounter.h"
#include "Halvern/link/PerformanceTimer.h"
#include "Halvern/link/ReceiverPacket.h"
#include "Halvern/link/TransferStatus.h"
#include "Halvern/screen/OffsetRecord.h"

#include "SimLinkClock.h"
#include "common/usb/CommandHeader.h"
#include "common/usb/sim/CardCrc.h"
#include "platform/Checksums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A bitwise CRC-16/XMODEM, independent of the table form under test.
uint16_t BitwiseXmodem(const std::vector<uint8_t>& data)
{
    uint16_t crc = 0;
    for (uint8_t byte : data) {
        crc ^= static_cast<uint16_t>(byte << 8);
        for (int i = 0; i < 8; ++i)
            crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

}  // namespace

TEST(LinkGoldenTest, Crc16OfTheCheckStringAndItsWideForm)
{
    const char* text = "123456789";
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    EXPECT_EQ(Crc16Ccitt(bytes, 9), 0x31C3);
    const uint32_t wide = Crc16CcittWide(bytes, 9);
    EXPECT_EQ(wide & 0xFFFF, 0x31C3u) << "the low 16 bits of the unmasked accumulator are the CRC";
    EXPECT_NE(wide >> 16, 0u) << "the accumulator keeps the shifted-out bytes";
}

TEST(LinkGoldenTest, CrcsGiveTheirKnownValues)
{
    // Values of other implementations: the catalogue check values of "123456789"
    // and, for the longer messages, Python's binascii.crc_hqx; the CRC-8 of the
    // serial number from the one-wire chips' own example (family 02, serial
    // 1C B8 01 00 00 00, CRC A2).
    std::vector<uint8_t> counting(256);
    for (size_t i = 0; i < counting.size(); ++i)
        counting[i] = static_cast<uint8_t>(i);
    std::vector<uint8_t> piece(512, 0);
    piece[0] = piece[1] = 0x55;
    const std::string check = "123456789";
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        uint16_t crc;
    } cases[] = {
        {"nothing", {}, 0x0000},
        {"\"A\"", {'A'}, 0x58E5},
        {"\"123456789\"", std::vector<uint8_t>(check.begin(), check.end()), 0x31C3},
        {"0 to 255", counting, 0x7E55},
        {"64 x FF", std::vector<uint8_t>(64, 0xFF), 0x278E},
        {"55 55 and 510 zeros", piece, 0x0DEC},
    };
    for (const auto& c : cases) {
        const uint8_t* data = c.bytes.data();
        const size_t length = c.bytes.size();
        EXPECT_EQ(platform::Crc16Xmodem(data, length), c.crc) << c.name;
        EXPECT_EQ(sim::CardCrc16(data, length), c.crc) << "simulated card, " << c.name;
        std::vector<uint8_t> copy(length);
        EXPECT_EQ(platform::Crc16XmodemCopy(copy.data(), data, length), c.crc) << "copying, " << c.name;
        for (const platform::Crc16Way& way : platform::Crc16XmodemWays()) {
            if (length >= way.shortest) {
                EXPECT_EQ(way.compute(data, length), c.crc) << way.name << ", " << c.name;
            }
        }
    }
    const uint8_t serial[7] = {0x02, 0x1C, 0xB8, 0x01, 0x00, 0x00, 0x00};
    EXPECT_EQ(platform::Crc8Maxim(serial, 7), 0xA2);
    EXPECT_EQ(sim::CardCrc8(serial, 7), 0xA2);
    EXPECT_EQ(platform::Crc8Maxim(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xA1);
}

TEST(LinkGoldenTest, FastCrcsAgreeWithTheBitwiseDefinitionAtEveryLength)
{
    // The CRC and its wide accumulator straight from their definition, a bit at a time.
    auto reference = [](const uint8_t* data, size_t length) {
        uint32_t wide = 0;
        for (size_t i = 0; i < length; ++i) {
            unsigned entry = (((wide >> 8) & 0xFFu) ^ data[i]) << 8;
            for (int bit = 0; bit < 8; ++bit)
                entry = (entry & 0x8000u) != 0 ? (entry << 1) ^ 0x1021u : entry << 1;
            wide = (wide << 8) ^ (entry & 0xFFFFu);
        }
        return wide;
    };
    constexpr size_t kGuard = 32;
    std::vector<uint8_t> bytes(70000);
    uint32_t seed = 12345;
    for (uint8_t& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 300; ++n)
        lengths.push_back(n);
    // Around the 64-byte blocks and 512-byte groups of the widest folds: whole groups,
    // a group and a part (led by masked zeros), and the bytes behind whole blocks.
    for (size_t n : {447u, 448u, 511u, 512u, 513u, 575u, 576u, 1023u, 1024u, 1025u, 1087u, 1536u, 2047u, 4092u, 4095u,
                     4096u, 30720u, 65535u, 70000u - 61u, 70000u})
        lengths.push_back(n);
    for (const size_t length : lengths) {
        for (const size_t offset : {size_t{0}, size_t{3}, size_t{61}}) {
            if (offset + length > bytes.size())
                continue;
            const uint8_t* data = bytes.data() + offset;
            const uint32_t expected = reference(data, length);
            EXPECT_EQ(Crc16CcittWide(data, length), expected) << "length " << length << " offset " << offset;
            EXPECT_EQ(Crc16Ccitt(data, length), expected & 0xFFFFu) << "length " << length << " offset " << offset;
            EXPECT_EQ(sim::CardCrc16(data, length), expected & 0xFFFFu) << "simulator, length " << length;
            // Copied into a packet with the CRC computed on the way: every byte lands,
            // the bytes around the copy stay, and the CRC is the same.
            std::vector<uint8_t> packet(length + 2 * kGuard + 1, 0xA5);
            uint8_t* into = packet.data() + kGuard + 1;  // the copy's alignment differs from the source's
            EXPECT_EQ(CopyWithCrc16Ccitt(into, data, length), expected & 0xFFFFu) << "copy, length " << length;
            EXPECT_TRUE(std::equal(data, data + length, into)) << "copy, length " << length << " offset " << offset;
            EXPECT_TRUE(std::all_of(packet.begin(), packet.begin() + kGuard + 1, [](uint8_t b) { return b == 0xA5; }) &&
                        std::all_of(packet.end() - kGuard, packet.end(), [](uint8_t b) { return b == 0xA5; }))
                << "copy wrote outside its bytes, length " << length;
            // Every way this processor offers, not only the one each length picks, also
            // copying into a packet whose bytes around the copy must stay.
            for (const platform::Crc16Way& way : platform::Crc16XmodemWays()) {
                if (length < way.shortest)
                    continue;
                EXPECT_EQ(way.compute(data, length), expected & 0xFFFFu)
                    << way.name << ", length " << length << " offset " << offset;
                std::fill(packet.begin(), packet.end(), 0xA5);
                EXPECT_EQ(way.copy(into, data, length), expected & 0xFFFFu)
                    << way.name << " copying, length " << length << " offset " << offset;
                EXPECT_TRUE(std::equal(data, data + length, into) &&
                            std::all_of(packet.begin(), packet.begin() + kGuard + 1, [](uint8_t b) { return b == 0xA5; }) &&
                            std::all_of(packet.end() - kGuard, packet.end(), [](uint8_t b) { return b == 0xA5; }))
                    << way.name << " copied wrongly or outside its bytes, length " << length << " offset " << offset;
            }
        }
    }
}

TEST(LinkGoldenTest, CommandChecksumOfFourteenFFBytesInBothByteOrders)
{
    uint8_t le[16];
    uint8_t be[16];
    std::memset(le, 0xFF, 14);
    std::memset(be, 0xFF, 14);
    ComputeCommandChecksum(le);
    ComputeCommandChecksumBE(be);
    EXPECT_EQ(CommandHeaderSum(le), 3570);
    EXPECT_EQ(le[14], 0xF2);
    EXPECT_EQ(le[15], 0x0D);
    EXPECT_EQ(be[14], 0x0D);
    EXPECT_EQ(be[15], 0xF2);
}

TEST(LinkGoldenTest, HeaderSumsCountBytesZeroToThirteenOnly)
{
    // Distinct high bytes in every position (no lane of a wide sum may carry into
    // its neighbour), and bytes 14-15 that must not count.
    uint8_t header[16];
    unsigned expected = 0;
    for (int i = 0; i < 16; ++i) {
        header[i] = static_cast<uint8_t>(0xF0 + i);
        expected += i < 14 ? header[i] : 0;
    }
    EXPECT_EQ(CommandHeaderSum(header), expected);
    header[14] = 0x00;
    header[15] = 0x00;
    EXPECT_EQ(CommandHeaderSum(header), expected) << "the checksum bytes themselves are not summed";
}

TEST(LinkGoldenTest, HeadersOfHighFieldValuesLaidOutByHand)
{
    I2C_COMMAND header;
    header.version = 0xFE;
    header.service = 0xFD;
    header.target = 0xFCFB;
    header.dataAddress = 0xFAF9F8F7;
    header.dataSize = 0xF6F5;
    header.source = 0xF4F3;
    header.fill = 0xF1F2;  // low byte first on the wire
    const unsigned sum = 0xFE + 0xFD + 0xFC + 0xFB + 0xFA + 0xF9 + 0xF8 + 0xF7 + 0xF6 + 0xF5 + 0xF4 + 0xF3 + 0xF2 + 0xF1;
    const std::array<uint8_t, 16> expected = {0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8, 0xF7, 0xF6, 0xF5, 0xF4, 0xF3, 0xF2,
                                              0xF1, static_cast<uint8_t>(sum >> 8), static_cast<uint8_t>(sum)};
    EXPECT_EQ(header.Encode(), expected);
    EXPECT_EQ(I2C_COMMAND::Decode(expected.data()).checksum, sum);

    // The sending card's command header: little-endian address and size, the rest 0.
    const std::array<uint8_t, 16> command = {0x02, 0xAA, 0, 0, 0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0x12, 0x02, 0, 0};
    EXPECT_EQ(MakeCommandHeader(0x02, 0xAA, 0x11223344, 0x0212), command);
}

TEST(LinkGoldenTest, CardAddresses)
{
    struct Row {
        const char* name;
        int port, index, device, flag;
        uint16_t target, source;
    } rows[] = {
        {"card 255, port 1, device 2, flag 0", 1, 255, 2, 0, 0xA2FF, 0xE2F0},
        {"card 0, port 0, device 0, flag 1", 0, 0, 0, 1, 0x0000, 0x40F0},
        {"power card, port 0, device 15, flag 0", 0, 240, 15, 0, 0x8FF0, 0xCFF0},
        {"card 3, port 1, device 1, flag 1", 1, 3, 1, 1, 0x2103, 0x61F0},
    };
    for (const Row& row : rows) {
        const uint16_t target = MakeReceiverAddress(row.port, row.index, static_cast<uint16_t>(row.device), row.flag);
        EXPECT_EQ(target, row.target) << row.name;
        EXPECT_EQ(MakeSourceAddress(row.port, static_cast<uint16_t>(row.device), row.flag), row.source) << row.name;
        const CardAddressParts parts = SplitCardAddress(target);
        EXPECT_EQ(parts.index, row.index) << row.name;
        EXPECT_EQ(parts.deviceNumber, row.device) << row.name;
        EXPECT_EQ(parts.port, row.port) << row.name;
        EXPECT_EQ(parts.sourceBit, 0) << row.name;
        EXPECT_EQ(parts.configured, row.flag) << row.name;
    }
}

TEST(LinkGoldenTest, PacketSerialSkipsFFFF)
{
    PacketSerialCounter counter;
    counter.Set(0xFFFD);
    EXPECT_EQ(counter.Next(), 0xFFFE);
    EXPECT_EQ(counter.Next(), 0);
    EXPECT_EQ(counter.Next(), 1);
}

TEST(LinkGoldenTest, DecodeTransferStatus)
{
    struct Row {
        uint32_t status;
        int tries;
    } rows[] = {
        {0x20000003, 1}, {0x20000001, 1}, {0x20000002, 2}, {0x20000004, 3}, {0x20000008, 4},
        {0x20000010, 0}, {0x20000000, 0}, {0x10000000, 0}, {0x30000001, 0}, {0x00000008, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(DecodeTransferStatus(row.status), row.tries) << std::hex << "status 0x" << row.status;
}

TEST(LinkGoldenTest, BrightnessCodesInPerCent)
{
    struct Row {
        uint16_t code;
        uint16_t percent;
    } rows[] = {{128, 100}, {64, 50}, {0, 0}, {1, 0}, {255, 199}};
    for (const Row& row : rows)
        EXPECT_EQ(BrightnessCodeToPercent(row.code), row.percent) << "code " << row.code;
}

TEST(LinkGoldenTest, OffsetComparisonOrder)
{
    OffsetRecord record;
    record.offsets = {1, 4, 2, 3};  // a is compared with the first, d the second, b the third, c the fourth
    EXPECT_TRUE(IsSameOffsets(record, 1, 2, 3, 4));
    EXPECT_FALSE(IsSameOffsets(record, 1, 4, 2, 3));
}

TEST(LinkGoldenTest, PacketsLaidOutByHand)
{
    // Port broadcast of port 0, device 0, port-0 target flag 1: no CRC, 22 bytes.
    {
        const I2C_COMMAND header =
            ReceiverPacket::WriteHeader(MakeReceiverAddress(0, 255, 0, 1), MakeSourceAddress(0, 0, 1), 0x350000EE, 4);
        const uint8_t zeros[4] = {};
        const std::vector<uint8_t> expected = {0x55, 0x55, 0x98, 0x3D, 0x00, 0xFF, 0x35, 0x00, 0x00, 0xEE, 0x00,
                                               0x04, 0x40, 0xF0, 0x00, 0x00, 0x04, 0x2B, 0x00, 0x00, 0x00, 0x00};
        EXPECT_EQ(ReceiverPacket::BuildLinkCommand(header, zeros, 4), expected) << "port broadcast";
    }
    // Write protection set again on card 0 of port 0: data FF 00 00 00 and its CRC.
    {
        const I2C_COMMAND header =
            ReceiverPacket::WriteHeader(MakeReceiverAddress(0, 0, 0, 1), MakeSourceAddress(0, 0, 1), 0xCA000024, 4);
        const uint8_t data[4] = {0xFF, 0x00, 0x00, 0x00};
        const uint16_t crc = BitwiseXmodem({0xFF, 0x00, 0x00, 0x00});
        const std::vector<uint8_t> expected = {0x55, 0x55, 0x98, 0x3D, 0x00, 0x00, 0xCA, 0x00, 0x00, 0x24, 0x00, 0x04,
                                               0x40, 0xF0, 0x00, 0x00, 0x02, 0xF7, 0xFF, 0x00, 0x00, 0x00,
                                               static_cast<uint8_t>(crc >> 8), static_cast<uint8_t>(crc)};
        EXPECT_EQ(ReceiverPacket::BuildWriteRequest(header, data, 4), expected) << "write protection";
    }
    // Information read of card 1 of port 1, device 2, flag 0, serial 0x0102 (fill in host order).
    {
        const I2C_COMMAND header = ReceiverPacket::ReadHeader(MakeReceiverAddress(1, 1, 2, 0), MakeSourceAddress(1, 2, 0),
                                                              0xCA000000, 128, 0x0102);
        const uint16_t sum = 0x98 + 0x0D + 0xA2 + 0x01 + 0xCA + 0x80 + 0xE2 + 0xF0 + 0x02 + 0x01;
        const std::vector<uint8_t> expected = {0x55, 0x55, 0x98, 0x0D, 0xA2, 0x01, 0xCA, 0x00, 0x00, 0x00,
                                               0x00, 0x80, 0xE2, 0xF0, 0x02, 0x01, static_cast<uint8_t>(sum >> 8),
                                               static_cast<uint8_t>(sum)};
        EXPECT_EQ(ReceiverPacket::BuildReadRequest(header), expected) << "information read";
    }
}

TEST(LinkGoldenTest, ElapsedMillisecondsOfATimer)
{
    sim::SimulatedClock simClock;
    SimLinkClock clock(simClock);
    PerformanceTimer timer;
    EXPECT_EQ(GetElapsedMilliseconds(timer, clock), -1) << "never started";
    timer.Start(clock);
    clock.SleepMs(7);
    EXPECT_EQ(GetElapsedMilliseconds(timer, clock), 7);
}
