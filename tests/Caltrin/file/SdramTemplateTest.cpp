// The SDRAM section of the box file: two templates laid out byte by byte by hand
// (the records at their start units with their zero gaps, the tail fill, the page
// padding, the CRC words and the register table with the parameter CRC, the entry
// list), the tags with logic, and the templates the card could not take.

#include "Caltrin/file/SdramTemplate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using caltrin::PointVerifyEntry;
using caltrin::SdramEntry;
using caltrin::SdramTemplate;

namespace {

// CRC-16/XMODEM written out bit by bit.
uint16_t Xmodem(const std::string& bytes, size_t at, size_t size)
{
    // The register starts at 0 and takes each byte from its top bit down with polynomial 0x1021,
    // without a final XOR.
    uint16_t crc = 0;
    for (size_t i = at; i < at + size; ++i) {
        crc ^= static_cast<uint16_t>(static_cast<uint8_t>(bytes[i]) << 8);
        for (int b = 0; b < 8; ++b)
            crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

// Lengths, counts and the parameter CRC are stored least significant byte first: U16(0x0102) gives
// 02 01. The braces build the string from two characters, so zero bytes are kept.
std::string U16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string U32(uint32_t v) { return U16(static_cast<uint16_t>(v)) + U16(static_cast<uint16_t>(v >> 16)); }
// A kilobyte CRC fills a big-endian word with its upper half zero: 0x31C3 becomes 00 00 31 C3.
std::string BigCrc(uint16_t crc) { return std::string(2, '\0') + static_cast<char>(crc >> 8) + static_cast<char>(crc); }

// The three parts go into one archive in file order, the same order in which Expected joins them.
// A changed order here would have to be changed there too.
std::string Serialize(SdramTemplate& t, uint32_t* length = nullptr, uint16_t* count = nullptr)
{
    platform::CArchive a = platform::CArchive::ForStoring();
    const uint32_t l = t.SerializeSection(a);
    const uint16_t c = t.WriteRegisterTable(a);
    EXPECT_EQ(t.WriteEntryList(a), 1);
    if (length)
        *length = l;
    if (count)
        *count = c;
    return a.Bytes();
}

// The whole section for a body laid out by hand (before its CRC words).
std::string Expected(std::string body, uint32_t parameterCrc, const std::string& entryList)
{
    // The body must already be padded to whole pages; a rest below a kilobyte would get no CRC.
    const size_t pages = body.size() / 1024;
    std::string crcs(4096, '\0');
    for (size_t k = 0; k < pages; ++k)
        crcs.replace(k * 4, 4, BigCrc(Xmodem(body, k * 1024, 1024)));
    body += crcs;
    std::string out = "2495934F-D5EE-43a2-80FE-1F388B8D5C31" + U32(static_cast<uint32_t>(body.size())) + body;
    // Counted again after the CRC page was appended, so the register table also covers the four
    // kilobytes of CRC words. A body of 108 kilobytes gives n = 112.
    const size_t n = body.size() / 1024;
    out += U16(static_cast<uint16_t>(n + 1));
    std::string table(4096, '\0');
    for (size_t k = 0; k < n; ++k)
        table.replace(k * 4, 4, BigCrc(Xmodem(body, k * 1024, 1024)));
    // The parameter CRC follows the last kilobyte CRC and has the opposite byte order. The count
    // written above includes it, while the table keeps its full 4096 bytes however few words are
    // used.
    table.replace(n * 4, 4, U32(parameterCrc));
    return out + table + entryList;
}

}  // namespace

TEST(SdramTemplateTest, TheChecksumIsXmodem)
{
    // 0x31C3 is the published check value of CRC-16/XMODEM for these nine digits. It tests the
    // helper on its own, since the expected sections below are built with it.
    EXPECT_EQ(Xmodem("123456789", 0, 9), 0x31C3);
}

TEST(SdramTemplateTest, AOneEntryBoxWithoutGaps)
{
    SdramTemplate t;
    t.SetField(0, 5, "BOX-A");
    const uint8_t header[4] = {0, 0, 0, 0xA5};
    t.SetField(5, 4, header);
    const uint16_t count = 1;
    // Tag 21 takes the address of a 16-bit count and is called with size 0. For tag 22 below, the
    // second argument is the index of the entry.
    ASSERT_EQ(t.SetField(21, 0, &count), 1);
    SdramEntry e;
    e.startUnit = 106496 / 128;  // right after the image: no gap
    e.block.fill(0x11);
    // The block's 512 bytes and 3584 of data make exactly one page of 4096.
    e.data.assign(3584, 0x22);  // the entry ends on a page: no padding
    ASSERT_EQ(t.SetField(22, 0, &e), 1);
    t.SetParameterCrc(0x0000BEEF);

    std::string body(106496, '\0');
    body.replace(0, 5, "BOX-A");
    body[40 + 3] = 1;  // the entry count, big-endian
    body[64 + 3] = static_cast<char>(0xA5);
    body += std::string(512, '\x11') + std::string(3584, '\x22');
    ASSERT_EQ(body.size() % 4096, 0u);

    uint32_t length = 0;
    uint16_t registers = 0;
    const std::string bytes = Serialize(t, &length, &registers);
    EXPECT_EQ(bytes, Expected(body, 0xBEEF, U16(0)));
    // The body is 26 pages of image and one of entry, 110592 bytes, and the CRC words add a page.
    EXPECT_EQ(length, 110592u + 4096u);
    EXPECT_EQ(registers, 112 + 1) << "112 kilobyte CRCs and the parameter CRC";
}

TEST(SdramTemplateTest, EntriesWithGapsSubBlocksTailFillAndAnEntryList)
{
    SdramTemplate t;
    // Tag 4 and the count share the four bytes at offset 40. The later call wins, so the body
    // expects 2 there and not 9.
    const uint8_t tag4[4] = {0, 0, 0, 9};
    t.SetField(4, 4, tag4);  // overwritten by the count of tag 21
    const uint16_t count = 2;
    t.SetField(21, 0, &count);
    const std::string block64(65536, '\x5A');
    t.SetField(19, 65536, block64.data());

    SdramEntry first;
    first.startUnit = 833;  // 128 bytes after the image
    first.block.fill(0x31);
    // The entry starts at 833 * 128 = 106624 and ends at 106624 + 512 + 3 = 107139, which leaves a
    // gap of 125 zero bytes before the sub-block at 107264.
    first.data = {1, 2, 3};
    caltrin::SdramSubBlock sub;
    sub.startUnit = 838;  // 107264
    sub.words = {0x0102, 0xA0B0};
    first.subBlocks.push_back(sub);
    SdramEntry second;
    second.startUnit = 840;  // 107520
    second.block.fill(0x32);
    // Entry 1 is set before entry 0: the place in the section follows the index and start unit,
    // not the order of the calls.
    ASSERT_EQ(t.SetEntry(1, std::move(second)), 1);
    ASSERT_EQ(t.SetField(22, 0, &first), 1);
    // The second entry ends at 108032 and the fill at 108332. Padding then runs to the next page
    // end, 110592.
    const uint32_t tail = 300;
    t.SetField(23, 4, &tail);
    t.SetParameterCrc(0x12345678);
    PointVerifyEntry p;
    std::memcpy(p.text24.data(), "M1", 2);
    std::memcpy(p.text64.data(), "{module}", 8);
    p.valueA = 1;
    p.valueB = 0x0200;
    p.valueC = 0x030000;
    t.AppendPointVerify(p);
    t.AppendPointVerify(PointVerifyEntry{});

    std::string body(106496, '\0');
    body.replace(4096, 65536, block64);
    body[40 + 3] = 2;
    body += std::string(128, '\0') + std::string(512, '\x31') + "\x01\x02\x03";  // to 107139
    body += std::string(107264 - body.size(), '\0') + "\x02\x01\xB0\xA0";         // words in memory order
    body += std::string(107520 - body.size(), '\0') + std::string(512, '\x32');
    body += std::string(300, '\0');  // the tail fill, then zeros to the page
    body += std::string(110592 - body.size(), '\0');
    std::string text24(24, '\0'), text64(64, '\0');
    text24.replace(0, 2, "M1");
    text64.replace(0, 8, "{module}");
    // Each list entry takes 100 bytes: three 32-bit values, then the texts of 24 and 64 bytes. The
    // default entry is therefore 12 + 88 zeros.
    const std::string list = U16(2) + U32(1) + U32(0x0200) + U32(0x030000) + text24 + text64 + U32(0) + U32(0) +
                             U32(0) + std::string(88, '\0');

    EXPECT_EQ(Serialize(t), Expected(body, 0x12345678, list));
}

TEST(SdramTemplateTest, TagsWithoutAPlaceOrWithAnIndexPastTheCount)
{
    SdramTemplate t;
    const std::vector<uint8_t> before = t.Image();
    const uint8_t bytes[4] = {1, 2, 3, 4};
    // These tags are accepted with 1 although they store nothing, unlike tag 100 below, which is
    // refused with 0.
    for (int tag : {24, 50, 98})
        EXPECT_EQ(t.SetField(tag, 4, bytes), 1) << tag;
    EXPECT_EQ(t.Image(), before) << "tags 24-98 change nothing";
    EXPECT_EQ(t.SetField(100, 4, bytes), 0);
    EXPECT_EQ(t.SetField(0, 25, "0123456789012345678901234"), 0) << "the name has 24 bytes before tag 1";
    SdramEntry e;
    // The count of tag 21 sets how many entries exist, so it must come before tag 22, and an index
    // equal to the count is refused.
    EXPECT_EQ(t.SetField(22, 0, &e), 0) << "no entries yet";
    const uint16_t count = 1;
    t.SetField(21, 0, &count);
    EXPECT_EQ(t.SetField(22, 1, &e), 0);
    EXPECT_EQ(t.SetField(22, 0, &e), 1);
}

TEST(SdramTemplateTest, TemplatesTheCardCannotTakeAreRefusedBeforeAByteIsWritten)
{
    struct Case {
        const char* what;
        uint16_t firstStart, secondStart;
        size_t dataBytes;
        uint32_t tail;
    };
    // Each row breaks one rule. In the first, entry one covers units 832 to 835, so 833 lies
    // inside it. In the third, the second entry starts at 10000 * 128 = 1280000, beyond the end of
    // the first at 1147392, so the size is at fault and not an overlap.
    const Case cases[] = {
        {"the second entry starts inside the first", 832, 833, 0, 0},
        {"an entry starts inside the image", 800, 900, 0, 0},
        {"data past 254 pages", 832, 10000, 254 * 4096, 0},
        {"a tail fill past 254 pages", 832, 840, 0, 254 * 4096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SdramTemplate t;
        const uint16_t count = 2;
        t.SetField(21, 0, &count);
        SdramEntry a, b;
        a.startUnit = c.firstStart;
        a.data.assign(c.dataBytes, 7);
        b.startUnit = c.secondStart;
        t.SetEntry(0, std::move(a));
        t.SetEntry(1, std::move(b));
        t.SetField(23, 4, &c.tail);
        platform::CArchive archive = platform::CArchive::ForStoring();
        EXPECT_THROW(t.SerializeSection(archive), platform::CArchiveException);
        // The empty archive shows that the limits are checked before the marker goes out, so a
        // refusal leaves no partial section behind.
        EXPECT_TRUE(archive.Bytes().empty());
    }

    // The largest body the tables take: 254 pages before the CRC words.
    SdramTemplate largest;
    // Without entries the fill alone brings the body to 254 pages: 1040384 - 106496 = 933888
    // bytes.
    const uint32_t tail = 254 * 4096 - 106496;
    largest.SetField(23, 4, &tail);
    uint16_t registers = 0;
    uint32_t length = 0;
    Serialize(largest, &length, &registers);
    EXPECT_EQ(length, 255u * 4096u);
    // With the CRC page there are 255 * 4 = 1020 kilobyte CRCs, plus the parameter CRC. One more
    // page would need 1025 words, and the 4096-byte table holds 1024.
    EXPECT_EQ(registers, 1021);
}
