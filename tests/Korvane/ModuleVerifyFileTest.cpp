// The module verify-data file against bytes laid out by hand, its sizes and block
// CRCs, and the controller manager's reader reading what the tool writes.

#include "KorvaneTestFiles.h"

#include "Halvern/carddata/VerifyDataFile.h"
#include "Korvane/BoxPixelArray.h"
#include "common/correction/CorrectionDataFile.h"
#include "Korvane/ModuleVerifyFile.h"
#include "platform/Checksums.h"

#include <gtest/gtest.h>

using namespace korvane;
using korvanetest::CoefficientOf;

namespace {

// Year, month, day, hour, minute, second, in that order; index 5 is the second.
const verifydata::WriteTime kWritten{2026, 12, 31, 13, 5, 9};

// A 3 x 1 box: pixel 1 gets codes (128, 2, 0), pixel 2 codes (-127, -511, 0).
BoxPixelArray GoldenBox()
{
    correction::CorrectionData data;
    // The coefficients go plane by plane, three pixels each, so pixel 1 takes the 2nd, 5th and 8th
    // value: 1.0, code 2 and 0.75. The 1.25 belongs to pixel 0, which lies outside the module at x
    // = 1 and must not show up in its file.
    const std::string bytes = korvanetest::Vu1Bytes(
        3, 1, {0.75f, 1.0f, 0.5f, 0.75f, CoefficientOf(2), -0.25f, 1.25f, 0.75f, 0.75f});
    EXPECT_EQ(correction::CorrectionDataFile::Parse(bytes, data), correction::CorrectionDataFile::Result::Read);
    BoxPixelArray box(3, 1);
    box.Place(data, false);
    return box;
}

// Takes ints so that values above 127 can be listed; braces would refuse to narrow them to a
// signed char.
std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (const int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

TEST(ModuleVerifyFileTest, FileMatchesBytesLaidOutByHand)
{
    // Width 2, height 1, x 1, y 0: the box's pixels 1 and 2.
    const correction::BoxModule module{2, 1, 1, 0, "1234567890120001"};
    const std::optional<std::string> file = ModuleVerifyFile::Compose(module, GoldenBox(), kWritten);
    ASSERT_TRUE(file);
    std::string expected = ".MVD" + Bytes({1, 0, 0, 1}) + "000000" + "1234567890120001";
    expected += Bytes({2, 0, 1, 0});                  // width 2, height 1
    // The length of the header and so the offset of the first record: 4 + 4 + 6 + 16 + 4 + 4 + 4 +
    // 12 + 4 = 58. The sum in its last four bytes does not count itself.
    expected += Bytes({0x3A, 0, 0, 0});               // 58
    expected += Bytes({16, 0, 0, 0});                 // L = 2 x 1 x 8
    expected += Bytes({0xEA, 0x07, 12, 0, 31, 0, 13, 0, 5, 0, 9, 0});
    expected += Bytes({0xEC, 0x06, 0, 0});            // byte sum of bytes 0-53: 1772
    // (128, 2, 0) = 0x00000480 and (-127, -511, 0) = 0x0003017F, most significant byte first.
    expected += Bytes({0, 0, 0x04, 0x80, 0, 0, 0, 0, 0, 0x03, 0x01, 0x7F, 0, 0, 0, 0});
    expected += Bytes({1, 0});                        // one block
    // The count and the CRC are little-endian, unlike the words in the records. The 16 record
    // bytes make one short block, and its CRC covers just those bytes.
    expected += Bytes({0x58, 0xAD});                  // its CRC-16/XMODEM, 0xAD58
    expected += std::string(16, '\0');
    EXPECT_EQ(*file, expected);
}

TEST(ModuleVerifyFileTest, SizesAndBlockCrcsFollowTheModuleSize)
{
    // Non-zero words everywhere: an all-zero block has CRC 0 whatever the CRC is.
    correction::CorrectionData data;
    ASSERT_EQ(correction::CorrectionDataFile::Parse(korvanetest::PositionVu1(64, 32), data), correction::CorrectionDataFile::Result::Read);
    BoxPixelArray box(64, 32);
    box.Place(data, false);
    const uint8_t check[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // 0x31C3 is the published check value of CRC-16/XMODEM for "123456789". It pins the function
    // that the rest of this test compares with.
    ASSERT_EQ(platform::Crc16Xmodem(check, sizeof check), 0x31C3);

    // The length is 58 + records + 2 + 2 * blocks + 16. For 32 x 16 the records take 4096 bytes,
    // exactly 4 blocks with no empty fifth, giving 4180; 10 x 10 has 800 bytes in one partial
    // block, giving 878; 16 x 8 fills one block exactly.
    const struct {
        correction::BoxModule module;
        size_t length;
        size_t blocks;
    } cases[] = {
        {{32, 16, 8, 4, "0000000000000001"}, 4180, 4},
        {{10, 10, 0, 0, "0000000000000002"}, 878, 1},
        {{16, 8, 48, 24, "0000000000000003"}, 58 + 1024 + 2 + 2 + 16, 1},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> file = ModuleVerifyFile::Compose(c.module, box, kWritten);
        ASSERT_TRUE(file);
        ASSERT_EQ(file->size(), c.length) << c.module.width << " x " << c.module.height;
        const auto* b = reinterpret_cast<const uint8_t*>(file->data());
        const size_t records = size_t{c.module.width} * c.module.height * 8;
        // The block count follows the records directly, and the CRCs start two bytes after it.
        EXPECT_EQ(b[58 + records] | (b[59 + records] << 8), static_cast<int>(c.blocks));
        for (size_t block = 0; block < c.blocks; ++block) {
            const size_t start = block * 1024;
            // The last block may be short, as with the 800 bytes of the 10 x 10 module.
            const size_t n = std::min<size_t>(1024, records - start);
            const uint16_t stored = static_cast<uint16_t>(b[60 + records + 2 * block] | (b[61 + records + 2 * block] << 8));
            EXPECT_EQ(stored, platform::Crc16Xmodem(b + 58 + start, n)) << "block " << block << " restarts its CRC";
            if (block > 0) {
                // A CRC carried on from the earlier blocks would equal the CRC over all bytes up
                // to here, so the two have to differ.
                EXPECT_NE(stored, platform::Crc16Xmodem(b + 58, start + n)) << "block " << block;
            }
        }
        // Module pixel (c, r) is box pixel (x + c, y + r): the last record's word.
        const size_t last = 58 + records - 8;
        const uint32_t word = (uint32_t{b[last]} << 24) | (uint32_t{b[last + 1]} << 16) | (uint32_t{b[last + 2]} << 8) | b[last + 3];
        EXPECT_EQ(word, box.At(c.module.x + c.module.width - 1, c.module.y + c.module.height - 1));
        // Plane 0 holds the box column, so the low field names the pixel without going through the
        // array: 8 + 32 - 1 = 39 for the first case.
        EXPECT_EQ(word & 0x1FF, static_cast<uint32_t>(c.module.x + c.module.width - 1));
    }
}

TEST(ModuleVerifyFileTest, HeaderSumTakesInTheTimeOfWriting)
{
    const correction::BoxModule module{2, 1, 1, 0, "1234567890120001"};
    verifydata::WriteTime later = kWritten;
    // The second goes from 9 to 49 and still fits its low byte, so the byte sum grows by exactly
    // 40.
    later[5] += 40;
    const std::string a = *ModuleVerifyFile::Compose(module, GoldenBox(), kWritten);
    const std::string b = *ModuleVerifyFile::Compose(module, GoldenBox(), later);
    const auto sum = [](const std::string& f) {
        // The casts keep a char above 127 from being sign-extended.
        return static_cast<uint8_t>(f[54]) | (static_cast<uint8_t>(f[55]) << 8);
    };
    EXPECT_EQ(sum(b) - sum(a), 40);
    // From offset 58 on nothing depends on the time: the records, the block count and the CRCs
    // stay the same.
    EXPECT_EQ(a.substr(58), b.substr(58));
}

TEST(ModuleVerifyFileTest, ModulesOutsideTheBoxOrWithoutSerialAreNotWritten)
{
    const BoxPixelArray box = GoldenBox();
    korvanetest::TempDir dir;
    // The box is 3 x 1. In the first case 2 + 2 = 4 columns would be needed; the last two modules
    // would fit and are refused for their serial alone.
    const correction::BoxModule cases[] = {
        {2, 1, 2, 0, "1234567890120001"},   // one column past the right edge
        {1, 2, 0, 0, "1234567890120001"},   // one row past the bottom
        {1, 1, -1, 0, "1234567890120001"},  // left of the box
        {2, 1, 0, 0, "123456789012001"},    // serial of 15 characters
        {2, 1, 0, 0, ""},                   // box loaded again: numbers cleared
    };
    for (const correction::BoxModule& m : cases) {
        EXPECT_FALSE(ModuleVerifyFile::Compose(m, box, kWritten)) << m.x << "," << m.y << " " << m.serial;
        EXPECT_FALSE(ModuleVerifyFile::Write(dir.Path() / "m.MVD", m, box, kWritten));
    }
    // The cases share one path, so a single check at the end covers them all.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "m.MVD"));
}

TEST(ModuleVerifyFileTest, ControllerManagerReadsTheSameValues)
{
    correction::CorrectionData data;
    ASSERT_EQ(correction::CorrectionDataFile::Parse(korvanetest::PositionVu1(64, 32), data), correction::CorrectionDataFile::Result::Read);
    BoxPixelArray box(64, 32);
    box.Place(data, true);
    korvanetest::TempDir dir;
    // The bottom right quarter of the box, so a module offset that is ignored would give other
    // words.
    const correction::BoxModule module{32, 16, 32, 16, "0123456789010004"};
    const auto path = dir.Path() / "0123456789010004.MVD";
    ASSERT_TRUE(ModuleVerifyFile::Write(path, module, box, kWritten));

    VerifyDataRecord record;
    ASSERT_TRUE(VerifyDataFile::Read(path, record));
    EXPECT_EQ(record.moduleSerial, L"0123456789010004");
    EXPECT_EQ(record.shortSerial, L"000000");
    EXPECT_EQ(record.moduleParamA, 32);
    EXPECT_EQ(record.moduleParamB, 16);
    EXPECT_EQ(record.created, kWritten);
    ASSERT_EQ(record.data.size(), 4096u);
    EXPECT_EQ(record.blockCrcs.size(), 4u);
    // Steps of 5 and 7 sample rows 0, 5, 10, 15 and columns 0 to 28, the last row included.
    for (int r = 0; r < 16; r += 5) {
        for (int c = 0; c < 32; c += 7) {
            const uint8_t* p = record.data.data() + (size_t(r) * 32 + c) * 8;
            const uint32_t word = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
            EXPECT_EQ(word, box.At(32 + c, 16 + r)) << c << "," << r;
            // The OR is 0 only if all four bytes behind the word are 0.
            EXPECT_EQ(p[4] | p[5] | p[6] | p[7], 0);
        }
    }
    // Writing again replaces the file whole.
    const correction::BoxModule other{32, 16, 0, 0, "0123456789010004"};
    ASSERT_TRUE(ModuleVerifyFile::Write(path, other, box, kWritten));
    ASSERT_TRUE(VerifyDataFile::Read(path, record));
    const uint8_t* p = record.data.data();
    EXPECT_EQ((uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3], box.At(0, 0));
    // Guards the check above: if both modules began with the same word, an old file left in place
    // would pass too.
    EXPECT_NE(box.At(0, 0), box.At(32, 16));
}

}  // namespace
