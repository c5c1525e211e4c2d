// The display parameter block: two boxes' blocks laid out word by word by hand (with
// the check sum, the tail and the kilobyte CRCs worked out here), the layout table
// against what the builder writes, the settings read back from stored blocks of each
// file version, and the block's CRC in the box file's register table.

#include "BoxFixtures.h"

#include "Caltrin/file/BoxFile.h"
#include "Caltrin/file/DisplayParameterBlock.h"
#include "Caltrin/file/SdramTemplate.h"

#include <gtest/gtest.h>

#include <cstring>

using caltrin::DisplayParameterBlock;
using Block = DisplayParameterBlock::Block;

namespace {

uint16_t Xmodem(const uint8_t* bytes, size_t size)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<uint16_t>(bytes[i] << 8);
        for (int b = 0; b < 8; ++b)
            crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

void Put(Block& b, size_t word, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[word * 4 + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Check sum, spare and rotation in word 0, the tail, and the four kilobyte CRCs.
Block Finish(Block b, uint8_t spare, uint8_t rotation)
{
    for (size_t i = 0; i < 64; ++i)
        b[960 + i] = static_cast<uint8_t>(192 + i);
    uint32_t sum = 192;
    for (size_t i = 4; i < 768; ++i)
        sum += b[i];
    b[0] = static_cast<uint8_t>(sum >> 8);
    b[1] = static_cast<uint8_t>(sum);
    b[2] = spare;
    b[3] = rotation;
    for (size_t k = 0; k < 4; ++k)
        Put(b, 1024 + k, Xmodem(b.data() + k * 1024, 1024));
    return b;
}

// A box of 64 x 32 modules on a 1/16 scan, refresh x2, no blanking.
DisplayParameterBlock::Fields FirstBox()
{
    DisplayParameterBlock::Fields f;
    f.frameRate = 60;
    f.refreshPerFrame = 1;
    f.variant = 0;
    f.refreshMode = 10;
    f.inputGrayLevel = 8;
    f.grayLevelCount = 14;
    f.scanCount = 16;
    f.designerValueA = 2;
    f.designerValueB = 0x00010203;
    f.designerValueC = 7;
    f.unitCount = 100;  // 36 beyond 32 A
    f.scanClockDivider = 10;
    f.dutyNumerator = 5;
    f.clockDelayCode = 0;
    f.sequence = {0x0000010F, 0x0000020E};
    return f;
}

// A rotated box on the second clock of row D, refresh x4, with blanking, its own
// scan order and a fractional sequence entry.
DisplayParameterBlock::Fields SecondBox()
{
    DisplayParameterBlock::Fields f;
    f.rotation = 90;
    f.spareParameter = 10;
    f.frameRate = 75;
    f.refreshPerFrame = 2;
    f.variant = 1;
    f.refreshMode = 0;
    f.inputGrayLevel = 10;
    f.grayLevelCount = 12;
    f.scanCount = 8;
    f.designerValueA = 1;
    f.unitCount = 20;  // below 32 A: the card takes the unsigned difference
    f.scanClockDivider = 5;
    f.secondClockOnRowD = true;
    f.dutyNumerator = 3;
    f.clockDelayCode = 11;
    f.totalBlankingIndex = 3;
    f.frontBlankingIndex = 2;
    f.totalBlankingTime = 1400;
    f.frontBlankingTime = 800;
    f.scanOrder = {7, 6, 5, 4, 3, 2, 1, 0, 8, 9, 10, 11, 12, 13, 14, 15};
    f.sequence = {0x80000300, 0x8003010F, 0x0000040E};
    return f;
}

}  // namespace

TEST(DisplayParameterBlockTest, TwoBoxesWordByWord)
{
    Block first{};
    Put(first, 1, 10u << 24 | 0u << 16 | 1u << 8 | 60);
    Put(first, 2, 14u << 16 | 8);
    Put(first, 3, 2u << 21 | 36u << 16 | 0u << 8 | 16);
    Put(first, 4, 36u << 16 | 2);
    Put(first, 5, 0u << 24 | 5u << 16 | 38u << 8 | 10);  // divider 10 has code 38
    Put(first, 6, 2);
    Put(first, 7, 7);
    Put(first, 8, 0x00010203);
    for (size_t i = 0; i < 8; ++i)
        Put(first, 32 + i, static_cast<uint32_t>((2 * i + 1) << 16 | 2 * i));
    Put(first, 64, 0x0000010F);
    Put(first, 65, 0x0000020E);
    EXPECT_EQ(DisplayParameterBlock::Build(FirstBox()), Finish(first, 10, 0));

    Block second{};
    const uint32_t beyond = (20u - 32u) & 0xFFFF;  // the low half of the unsigned difference
    Put(second, 1, 0u << 24 | 1u << 16 | 2u << 8 | 75);
    Put(second, 2, 12u << 16 | 10);
    Put(second, 3, (1u << 21) + ((20u - 32u) << 16) + (2u << 8) + 8);  // front blanking counts with total > 1
    Put(second, 4, ((20u - 32u) << 16) + 1);
    Put(second, 5, 11u << 24 | 3u << 16 | 60u << 8 | (5 + 128));  // divider 5: code 60, byte with row D
    Put(second, 6, 3);
    Put(second, 14, 2u << 8 | 3);
    Put(second, 15, 1400);
    Put(second, 16, 800);
    const uint16_t order[16] = {7, 6, 5, 4, 3, 2, 1, 0, 8, 9, 10, 11, 12, 13, 14, 15};
    for (size_t i = 0; i < 8; ++i)
        Put(second, 32 + i, static_cast<uint32_t>(order[2 * i + 1]) << 16 | order[2 * i]);
    Put(second, 64, 0x80000300);
    Put(second, 65, 0x8003010F);
    Put(second, 66, 0x0000040E);
    const std::optional<Block> built = DisplayParameterBlock::Build(SecondBox());
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(*built, Finish(second, 10, 90));
    EXPECT_EQ((*built)[16] << 8 | (*built)[17], beyond) << "word 4's high half";
}

TEST(DisplayParameterBlockTest, TheBuilderWritesOnlyTheWordsOfTheLayout)
{
    // Every field at its largest: a byte outside the layout's rows would be a word
    // the card reads as something else.
    DisplayParameterBlock::Fields f = SecondBox();
    f.sequence.assign(DisplayParameterBlock::kSequenceWords, 0xFFFFFFFF);
    f.totalBlankingTime = f.frontBlankingTime = 0xFFFFFFFF;
    f.designerValueB = 0xFFFFFFFF;
    f.designerValueC = 0xFFFF;
    f.scanOrder.fill(0xFFFF);
    const std::optional<Block> block = DisplayParameterBlock::Build(f);
    ASSERT_TRUE(block.has_value());
    std::vector<bool> covered(2048, false);
    for (const DisplayParameterBlock::LayoutRow& row : DisplayParameterBlock::Layout())
        for (size_t w = row.firstWord; w < row.firstWord + row.words; ++w) {
            ASSERT_LT(w, covered.size());
            EXPECT_FALSE(covered[w]) << "word " << w << " in two rows";
            covered[w] = true;
        }
    for (size_t i = 0; i < block->size(); ++i) {
        if ((*block)[i] != 0) {
            EXPECT_TRUE(covered[i / 4]) << "byte " << i << " outside the layout";
        }
    }
    f.sequence.push_back(1);
    EXPECT_FALSE(DisplayParameterBlock::Build(f).has_value()) << "a sequence past word 239 is refused";
}

TEST(DisplayParameterBlockTest, StoredSettingsByFileVersion)
{
    Block b = *DisplayParameterBlock::Build(SecondBox());
    b[5] = 1;  // the refresh multiple code x4 (the builder puts the variant there)
    struct Case {
        int32_t major, minor;
        bool refreshFromBytes, blanking;
    };
    const Case cases[] = {{2, 0, true, true}, {1, 4, true, true}, {1, 3, true, false}, {1, 2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        const DisplayParameterBlock::StoredSettings s = DisplayParameterBlock::ReadSettings(b, c.major, c.minor);
        EXPECT_EQ(s.scanClockDivider, 5) << "divider byte 0x85";
        EXPECT_TRUE(s.secondClockOnRowD);
        EXPECT_EQ(s.clockDelayCode, 11);
        EXPECT_EQ(s.dutyNumerator, 3);
        EXPECT_EQ(s.outputGrayLevel, 12);
        EXPECT_EQ(s.inputGrayLevel, 10);
        if (c.refreshFromBytes) {
            EXPECT_EQ(s.frameRate, 75);
            EXPECT_EQ(s.refreshMultipleCode, 1);
            EXPECT_EQ(s.refreshFrequency, 2 * 4 * 75) << "the multiple of the stored code";
            EXPECT_EQ(s.scanOrder[0], 7);
            EXPECT_EQ(s.scanOrder[7], 0);
        } else {
            EXPECT_EQ(s.frameRate, 2 * 256 + 75) << "big-endian at byte 6";
            EXPECT_EQ(s.refreshFrequency, 1 * (2 * 256 + 75)) << "big-endian at byte 4 times the frame rate";
            EXPECT_EQ(s.scanOrder[0], 0) << "the identity scan order";
            EXPECT_EQ(s.scanOrder[15], 15);
        }
        EXPECT_EQ(s.totalBlankingIndex, c.blanking ? 3 : 0);
        EXPECT_EQ(s.frontBlankingIndex, c.blanking ? 2 : 0);
        EXPECT_EQ(s.totalBlankingTime, c.blanking ? 1400u : 0u);
        EXPECT_EQ(s.frontBlankingTime, c.blanking ? 800u : 0u);
    }
}

TEST(DisplayParameterBlockTest, TheBoxFileCarriesTheBlockAndItsCrc)
{
    caltrin::BoxDocument doc = caltrin_test::SampleDocument();
    doc.parameters.block = *DisplayParameterBlock::Build(FirstBox());
    doc.parameters.efficiency = 0.75f;
    caltrin::SdramTemplate sdram;
    const std::string bytes = caltrin::BoxFile::Build(doc, &sdram);

    const size_t at = bytes.find(caltrin::BoxFile::kParameterMarker);
    ASSERT_NE(at, std::string::npos);
    float efficiency = 0;
    std::memcpy(&efficiency, bytes.data() + at + 36, 4);
    EXPECT_EQ(efficiency, 0.75f);
    EXPECT_EQ(0, std::memcmp(bytes.data() + at + 40, doc.parameters.block.data(), 8192));

    // The block's CRC: the CRC of its eight kilobyte CRCs as big-endian words.
    uint8_t table[1024] = {};
    for (size_t k = 0; k < 8; ++k) {
        const uint16_t crc = Xmodem(doc.parameters.block.data() + k * 1024, 1024);
        table[k * 4 + 2] = static_cast<uint8_t>(crc >> 8);
        table[k * 4 + 3] = static_cast<uint8_t>(crc);
    }
    const uint32_t blockCrc = Xmodem(table, sizeof table);
    ASSERT_NE(blockCrc, 0u);
    EXPECT_EQ(sdram.ParameterCrc(), blockCrc);
    // The register table (after the SDRAM body) ends with it, least significant byte first.
    const size_t sdramAt = bytes.find("2495934F-D5EE-43a2-80FE-1F388B8D5C31");
    ASSERT_NE(sdramAt, std::string::npos);
    uint32_t length = 0;
    std::memcpy(&length, bytes.data() + sdramAt + 36, 4);
    const size_t tableAt = sdramAt + 40 + length;
    uint16_t count = 0;
    std::memcpy(&count, bytes.data() + tableAt, 2);
    uint32_t last = 0;
    std::memcpy(&last, bytes.data() + tableAt + 2 + 4 * (count - 1u), 4);
    EXPECT_EQ(last, blockCrc);

    caltrin::BoxDocument read;
    ASSERT_TRUE(caltrin::BoxFile::LoadBytes(bytes, read));
    EXPECT_EQ(read.parameters.block, doc.parameters.block) << "a loaded box carries its own block";
}

TEST(DisplayParameterBlockTest, BlankingTimesForEveryDivider)
{
    struct Case {
        uint16_t divider, total, front;
        uint32_t units, totalNs, frontNs;
    };
    const Case cases[] = {
        {10, 3, 2, 100, 28000, 16000},  // 80 ns a clock: 3.5 and 2 clocks per unit
        {5, 1, 1, 64, 3840, 0},         // the front blanking counts only with a total above 1
        {100, 0, 0, 10, 4000, 0},
        {5 + 128, 2, 1, 10, 1000, 400}, // the row-D mark does not slow the clock
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divider);
        const DisplayParameterBlock::BlankingTimes t = DisplayParameterBlock::Blanking(c.divider, c.total, c.front, c.units);
        EXPECT_EQ(t.total, c.totalNs);
        EXPECT_EQ(t.front, c.frontNs);
    }
}

TEST(DisplayParameterBlockTest, PageChoicesWrittenIntoABuiltBlockGiveTheBlockBuiltWithThem)
{
    for (const auto& [delay, duty] : {std::pair<uint16_t, uint16_t>{9, 3}, {4, 7}, {0, 5}}) {
        SCOPED_TRACE(delay);
        DisplayParameterBlock::Fields changed = SecondBox();
        changed.clockDelayCode = delay;
        changed.dutyNumerator = duty;
        std::optional<Block> block = DisplayParameterBlock::Build(SecondBox());
        ASSERT_TRUE(block);
        ASSERT_TRUE(DisplayParameterBlock::SetPageChoices(*block, delay, duty));
        EXPECT_EQ(block, DisplayParameterBlock::Build(changed)) << "check sum and kilobyte CRCs follow";
    }
    Block empty{};
    EXPECT_FALSE(DisplayParameterBlock::SetPageChoices(empty, 9, 3));
    EXPECT_EQ(empty, Block{}) << "a block never built stays empty";
}
