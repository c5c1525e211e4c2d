// The .vu1 reader, the correction codes and words, their placement on the box's
// pixel array and the module serial numbers.

#include "KorvaneTestFiles.h"

#include "Korvane/BoxPixelArray.h"
#include "common/correction/CorrectionDataFile.h"
#include "common/correction/CorrectionWord.h"
#include "Korvane/ModuleSerialNumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace korvane;
using korvanetest::CoefficientOf;
using korvanetest::PutLe32;
using korvanetest::Vu1Bytes;
using Result = correction::CorrectionDataFile::Result;

namespace {

// A file of `length` bytes whose header gives `width` and `height`.
std::string HeaderOnly(int32_t width, int32_t height, size_t length)
{
    // The width lands at offset 4 and the height at offset 8, little-endian. The resize then pads
    // with zeros or cuts, so the length need not fit the sizes in the header, which is what the
    // refusal cases rely on.
    std::string out;
    PutLe32(out, 0);
    PutLe32(out, static_cast<uint32_t>(width));
    PutLe32(out, static_cast<uint32_t>(height));
    out.resize(length, '\0');
    return out;
}

TEST(CorrectionDataFileTest, CoefficientsAreReadFromTheirPlaceInBytesLaidOutByHand)
{
    // Width 2, height 1: N = 2, 24 + 66 = 90 bytes; the coefficients start at 48.
    std::string bytes(90, '\x55');
    // Writes little-endian without PutLe32 or Vu1Bytes, so a mistake in those helpers cannot
    // cancel out the same mistake in the reader.
    const auto put = [&bytes](size_t offset, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(4, 2);
    put(8, 1);
    // 1.0f, 0.5f, -0.25f, 0.75f, 2.0f, 0.0f as IEEE bits.
    const uint32_t bits[6] = {0x3F800000, 0x3F000000, 0xBE800000, 0x3F400000, 0x40000000, 0x00000000};
    // The 12N bytes after the 24-byte header are skipped: 24 + 12 * 2 = 48. Six floats fill 48 to
    // 71, and the last 9 * 2 = 18 bytes end the file at 90. A read from a wrong offset would pick
    // up the 0x55 filler.
    for (int i = 0; i < 6; ++i)
        put(48 + 4 * i, bits[i]);
    correction::CorrectionData data;
    ASSERT_EQ(correction::CorrectionDataFile::Parse(bytes, data), Result::Read);
    EXPECT_EQ(data.width, 2);
    EXPECT_EQ(data.height, 1);
    // Comparing floats for equality is fine here, because each of these values is exact in binary.
    EXPECT_EQ(data.coefficients, (std::vector<float>{1.0f, 0.5f, -0.25f, 0.75f, 2.0f, 0.0f}));
}

TEST(CorrectionDataFileTest, OnlyFilesOfExactlyTheirLengthAreRead)
{
    struct Case {
        const char* name;
        std::string bytes;
        Result expected;
        // The number of coefficients left after parsing: three per pixel for a file that is read,
        // none for a refused one.
        size_t coefficients;
    };
    const std::string valid = Vu1Bytes(3, 2, std::vector<float>(18, 1.0f));
    const Case cases[] = {
        {"3 x 2, 24 + 33 * 6 bytes", valid, Result::Read, 18},
        {"24 bytes, width 0", HeaderOnly(0, 7, 24), Result::Read, 0},
        {"24 bytes, height 0", HeaderOnly(5, 0, 24), Result::Read, 0},
        {"23 bytes", HeaderOnly(0, 0, 24).substr(0, 23), Result::TooShort, 0},
        {"empty", std::string(), Result::TooShort, 0},
        {"one byte short", valid.substr(0, valid.size() - 1), Result::WrongLength, 0},
        {"one byte over", valid + '\0', Result::WrongLength, 0},
        {"width 0 with bytes after the header", HeaderOnly(0, 3, 25), Result::WrongLength, 0},
        // -1 x -1 gives N = 1 and a length that would match: refused for its sizes.
        {"negative width and height", HeaderOnly(-1, -1, 24 + 33), Result::NegativeSize, 0},
        {"negative width, height 0", HeaderOnly(-5, 0, 24), Result::NegativeSize, 0},
        // 65536 x 65536 = 2^32: in 32 bits N and 24 + 33N would wrap to 0 and 24.
        {"size that wraps 32 bits", HeaderOnly(65536, 65536, 24), Result::WrongLength, 0},
        {"largest sizes", HeaderOnly(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), 24),
         Result::WrongLength, 0},
    };
    for (const Case& c : cases) {
        correction::CorrectionData data;
        // Stale values are put in first, so the checks below show that Parse clears the data
        // itself and does not rely on getting an empty object.
        data.width = 9;
        data.coefficients.assign(5, 1.0f);
        EXPECT_EQ(correction::CorrectionDataFile::Parse(c.bytes, data), c.expected) << c.name;
        EXPECT_EQ(data.coefficients.size(), c.coefficients) << c.name;
        if (c.expected != Result::Read) {
            // Checked for refused files only, as a file that is read may rightly have a width,
            // such as 5 with height 0.
            EXPECT_EQ(data.width, 0) << c.name << ": a refused file leaves the data cleared";
        }
    }
}

TEST(CorrectionDataFileTest, TruncatedAndRandomFilesAreRefused)
{
    const std::string valid = Vu1Bytes(4, 3, std::vector<float>(36, 0.8f));
    correction::CorrectionData data;
    // Tries each proper prefix of the 420 bytes (24 + 33 * 12). The reason for refusal changes
    // with the length, so only "not read" is required.
    for (size_t length = 0; length < valid.size(); ++length)
        EXPECT_NE(correction::CorrectionDataFile::Parse(valid.substr(0, length), data), Result::Read) << "cut at " << length;

    // A fixed seed gives the same files on each run, as the standard fixes the sequence of
    // mt19937.
    std::mt19937 random(55);
    int read = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 400, '\0');
        for (char& b : bytes)
            b = static_cast<char>(random());
        if (correction::CorrectionDataFile::Parse(bytes, data) == Result::Read) {
            ++read;
            // A random file may happen to be valid, and then it must keep the length rule of 24 +
            // 33N bytes.
            EXPECT_EQ(bytes.size(), 24 + 33 * data.PixelCount());
        }
    }
    EXPECT_LT(read, 5) << "random bytes are hardly ever a valid file";
    EXPECT_EQ(correction::CorrectionDataFile::Read("/nonexistent/folder/box.vu1", data), Result::Unreadable);

    // From a file: the header and the file's size decide before the rest is read.
    korvanetest::TempDir dir;
    EXPECT_EQ(correction::CorrectionDataFile::Read(dir.Write("good.vu1", valid), data), Result::Read);
    EXPECT_EQ(data.coefficients.size(), 36u);
    // The first 100 bytes hold the whole header, which asks for 420, so this is a wrong length;
    // the 20 bytes below do not even hold the header.
    EXPECT_EQ(correction::CorrectionDataFile::Read(dir.Write("cut.vu1", valid.substr(0, 100)), data), Result::WrongLength);
    // The same object held 36 coefficients from the good file, so a failed Read must clear it as
    // well.
    EXPECT_TRUE(data.coefficients.empty());
    EXPECT_EQ(correction::CorrectionDataFile::Read(dir.Write("short.vu1", valid.substr(0, 20)), data), Result::TooShort);
    EXPECT_EQ(correction::CorrectionDataFile::Read(dir.Path(), data), Result::Unreadable) << "a folder";
}

TEST(CorrectionWordTest, CoefficientsGiveTheirCodes)
{
    // All the finite cases fit (c - 0.75) * 512 + 0.5, truncated toward zero. For 0.75 - 3/512
    // that is -3 + 0.5 = -2.5, so the code is -2, not -3. The field holds the magnitude, at most
    // 128, in its low 8 bits and adds 256 for a negative code, so -2 becomes 258.
    const struct {
        float coefficient;
        int code;
        uint32_t field;
    } cases[] = {
        {0.75f, 0, 0},
        {1.0f, 128, 128},
        {0.5f, -127, 256 + 127},      // -127.5 truncated toward zero
        {1.25f, 256, 128},            // magnitude limited to 128
        {-0.25f, -511, 256 + 128},    // sign kept, magnitude limited
        {0.75f + 1.0f / 512, 1, 1},   // one code step
        {0.75f - 3.0f / 512, -2, 256 + 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(correction::CorrectionWord::Code(c.coefficient), c.code) << c.coefficient;
        EXPECT_EQ(correction::CorrectionWord::Field(correction::CorrectionWord::Code(c.coefficient)), c.field) << c.coefficient;
    }
    // A damaged file's NaN or infinity gives a defined code.
    EXPECT_EQ(correction::CorrectionWord::Code(std::numeric_limits<float>::quiet_NaN()), 0);
    // Converting NaN or an infinity to int is undefined in C++, so Code has to deal with them
    // before any cast. For the infinities only the resulting field is fixed, not the code.
    EXPECT_EQ(correction::CorrectionWord::Field(correction::CorrectionWord::Code(std::numeric_limits<float>::infinity())), 128u);
    EXPECT_EQ(correction::CorrectionWord::Field(correction::CorrectionWord::Code(-std::numeric_limits<float>::infinity())), 256u + 128);
}

TEST(CorrectionWordTest, ThreeCodesPackIntoNineBitFields)
{
    EXPECT_EQ(correction::CorrectionWord::Pack(0, 0, 0), 0u);
    EXPECT_EQ(correction::CorrectionWord::Pack(128, 0, 0), 0x00000080u);
    EXPECT_EQ(correction::CorrectionWord::Pack(0, -1, 0), 0x00020200u);   // (256 + 1) << 9
    EXPECT_EQ(correction::CorrectionWord::Pack(0, 0, -128), 0x06000000u); // (256 + 128) << 18
    // Traced: 384 in bits 0-8 is 0x180, 128 << 9 is 0x10000 and 384 << 18 is 0x6000000, together
    // 0x06010180.
    EXPECT_EQ(correction::CorrectionWord::Pack(-300, 300, -300), 0x06010180u) << "magnitudes limited, bits 27-31 stay zero";
}

// The data column and row whose word lies on box pixel (x, y) (field 0 is the
// column, field 1 the row, field 2 is 1 wherever data was placed).
struct Placed {
    // When this is false, the column and row mean nothing.
    bool data;
    int column;
    int row;
};

Placed At(const BoxPixelArray& box, int x, int y)
{
    const uint32_t w = box.At(x, y);
    // Each field is 9 bits wide. Reading a field back as a position works only up to 128, where
    // the magnitude is capped, so the test data must keep its columns and rows within that.
    return {((w >> 18) & 0x1FF) == 1, static_cast<int>(w & 0x1FF), static_cast<int>((w >> 9) & 0x1FF)};
}

correction::CorrectionData PositionData(int width, int height)
{
    correction::CorrectionData data;
    // EXPECT and not ASSERT, because a fatal assertion may only be used in a function returning
    // void.
    EXPECT_EQ(correction::CorrectionDataFile::Parse(korvanetest::PositionVu1(width, height), data), Result::Read);
    return data;
}

TEST(BoxPixelArrayTest, DataIsPlacedByTheZeroFillRule)
{
    {
        SCOPED_TRACE("60 x 30 on 64 x 32 with zero fill: bottom right");
        BoxPixelArray box(64, 32);
        // The data is shifted by 64 - 60 = 4 columns and 32 - 30 = 2 rows, so (4, 2) is its first
        // pixel, while (3, 31) lies left of it and (63, 1) above it.
        box.Place(PositionData(60, 30), true);
        EXPECT_FALSE(At(box, 3, 31).data);
        EXPECT_FALSE(At(box, 63, 1).data);
        const Placed first = At(box, 4, 2);
        EXPECT_TRUE(first.data);
        EXPECT_EQ(first.column, 0);
        EXPECT_EQ(first.row, 0);
        const Placed last = At(box, 63, 31);
        EXPECT_EQ(last.column, 59);
        EXPECT_EQ(last.row, 29);
    }
    {
        SCOPED_TRACE("60 x 30 on 64 x 32 without zero fill: top left");
        BoxPixelArray box(64, 32);
        box.Place(PositionData(60, 30), false);
        EXPECT_EQ(At(box, 0, 0).column, 0);
        EXPECT_TRUE(At(box, 0, 0).data);
        EXPECT_EQ(At(box, 59, 29).column, 59);
        EXPECT_EQ(At(box, 59, 29).row, 29);
        EXPECT_FALSE(At(box, 60, 0).data);
        EXPECT_FALSE(At(box, 0, 30).data);
        EXPECT_EQ(box.At(63, 31), 0u);
    }
    // Data larger than the box starts at the top left whatever the flag says, and its columns
    // 64-69 and rows 32-39 are cut off.
    for (const bool fill : {true, false}) {
        SCOPED_TRACE(fill ? "70 x 40 on 64 x 32, fill set" : "70 x 40 on 64 x 32, fill clear");
        BoxPixelArray box(64, 32);
        box.Place(PositionData(70, 40), fill);
        EXPECT_EQ(At(box, 0, 0).column, 0);
        EXPECT_EQ(At(box, 0, 0).row, 0);
        EXPECT_EQ(At(box, 63, 31).column, 63);
        EXPECT_EQ(At(box, 63, 31).row, 31);
    }
    {
        SCOPED_TRACE("placing again starts from zero words");
        BoxPixelArray box(64, 32);
        box.Place(PositionData(64, 32), false);
        // The first placement gave pixel (0, 0) a non-zero word, as plane 2 holds code 1
        // everywhere. The second starts at (4, 2) and does not cover that pixel, so a 0 there
        // shows that the old words were cleared.
        box.Place(PositionData(60, 30), true);
        EXPECT_EQ(box.At(0, 0), 0u);
    }
}

// Builds one module row per count; a count of 0 gives a row without modules. The modules have no
// serial yet.
correction::BoxLayout Rows(std::initializer_list<int> counts)
{
    correction::BoxLayout box;
    box.width = box.height = 64;
    for (const int n : counts)
        box.rows.push_back(correction::BoxModuleRow{0, std::vector<correction::BoxModule>(static_cast<size_t>(n))});
    return box;
}

TEST(ModuleSerialNumbersTest, ModulesAreNumberedAfterTheBoxInFileOrder)
{
    correction::BoxLayout zeros = Rows({3});
    // A serial is the box's 12 digits followed by a 4-digit decimal counter that starts at 1, with
    // leading zeros kept.
    ASSERT_EQ(ModuleSerialNumbers::Assign("000000000000", zeros), ModuleSerialNumbers::Result::Assigned);
    EXPECT_EQ(zeros.rows[0].modules[0].serial, "0000000000000001");
    EXPECT_EQ(zeros.rows[0].modules[1].serial, "0000000000000002");
    EXPECT_EQ(zeros.rows[0].modules[2].serial, "0000000000000003");

    // The counter runs on across rows: row 0 takes 1 to 4, row 1 nothing, row 2 takes 5 to 10.
    correction::BoxLayout box = Rows({4, 0, 6});
    ASSERT_EQ(ModuleSerialNumbers::Assign("012345678901", box), ModuleSerialNumbers::Result::Assigned);
    EXPECT_EQ(box.rows[0].modules[0].serial, "0123456789010001");
    EXPECT_EQ(box.rows[2].modules[0].serial, "0123456789010005") << "the empty row takes no number";
    EXPECT_EQ(box.rows[2].modules[5].serial, "0123456789010010");

    // The largest box number: the 16-digit result is far beyond 32 bits, and the counter must
    // leave the box's digits unchanged.
    correction::BoxLayout nines = Rows({2});
    ASSERT_EQ(ModuleSerialNumbers::Assign("999999999999", nines), ModuleSerialNumbers::Result::Assigned);
    EXPECT_EQ(nines.rows[0].modules[1].serial, "9999999999990002");
}

TEST(ModuleSerialNumbersTest, BadBoxNumbersAndBoxesBeyond9999ModulesAreRefused)
{
    correction::BoxLayout box = Rows({2});
    // Empty, 11 digits, 13 digits and a letter in the last place: only exactly 12 digits pass.
    for (const char* number : {"", "12345678901", "1234567890123", "12345678901a"})
        EXPECT_EQ(ModuleSerialNumbers::Assign(number, box), ModuleSerialNumbers::Result::BadBoxNumber) << number;
    // 9000 + 999 = 9999 is the most that four digits can count, so this box is just accepted.
    correction::BoxLayout full = Rows({9000, 999});
    EXPECT_EQ(ModuleSerialNumbers::Assign("123456789012", full), ModuleSerialNumbers::Result::Assigned);
    EXPECT_EQ(full.rows[1].modules[998].serial, "1234567890129999");
    correction::BoxLayout over = Rows({9000, 1000});
    EXPECT_EQ(ModuleSerialNumbers::Assign("123456789012", over), ModuleSerialNumbers::Result::TooManyModules);
    // The modules have to be counted before the first serial is written; numbering until the limit
    // is hit would leave the box half numbered.
    EXPECT_TRUE(over.rows[0].modules[0].serial.empty()) << "nothing numbered: 10000 would carry into the box number";
}

}  // namespace
