// The device data file against bytes laid out by hand, its version gates and its
// read failures.

#include "Halvern/files/DeviceDataFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Little-endian bytes written by hand, independent of the archive class.
struct Bytes {
    // Holds the expected file image; the helpers below append to it in call order, so the order of
    // the chained calls is the file layout.
    std::string data;
    // Returns the object itself so that calls can be chained; the wider helpers all end up here or
    // in raw().
    Bytes& u8(uint8_t v) { data.push_back(static_cast<char>(v)); return *this; }
    // The low byte goes first: u16(0xFFFB) appends FB and then FF.
    Bytes& u16(uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
    // Splits into two 16-bit halves, low half first, so u32(6) appends 06 00 00 00.
    Bytes& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Bytes& raw(const std::string& s) { data += s; return *this; }
    // A text field of exactly n bytes. Shorter text is filled up with zero bytes, longer text
    // would be cut without a terminator.
    Bytes& fixed(const std::string& s, size_t n)
    {
        std::string padded = s;
        // "BOX-7" with n = 64 becomes 5 characters and 59 zero bytes.
        padded.resize(n, '\0');
        return raw(padded);
    }
};

// Builds the fixed 64-byte screen name that Load compares with the one in the file.
std::array<char, 64> Name(const char* text)
{
    std::array<char, 64> name{};
    // At most 63 characters are copied into the zeroed array, so the last byte stays a terminator
    // even for longer text.
    std::strncpy(name.data(), text, name.size() - 1);
    return name;
}

// One box entry whose wider values have distinct bytes (0x11223344, 0x0A0B), so that two swapped
// fields or a reversed byte order show in the golden comparison.
ReceiverParameterBlock SampleBox()
{
    ReceiverParameterBlock box{};
    std::strcpy(box.name.data(), "BOX-7");
    box.value1 = 0x11223344;
    box.value2 = 0x55667788;
    box.boxNumberText = L"";
    box.pointCorrection = 0x0102;
    box.connectionOrder = 9;  // any non-zero value is stored as 1
    box.byte2 = 0;
    box.gamma = {73, 74, 75};
    box.brightness = {128, 129, 130};
    box.value3 = 0x0A0B;
    box.value4 = 0x0C0D;
    box.value5 = 3;
    box.value6 = 0x0E0F;
    box.bytes3 = {0x21, 0x22};
    box.ones = {1, 2, 3, 4};
    box.value7 = 20;
    // Only the first of the two bytes goes into the file; the second reads back as 0.
    box.kept = {0x31, 0x32};
    box.value8 = 5;
    box.value9 = 16;
    box.value10 = 0xA1A2A3A4;
    box.value11 = 0xB1B2B3B4;
    box.value12 = 0;  // no table
    box.values = {0xC1C2C3C4, 0xD1D2D3D4, 0xE1E2E3E4, 0xF1F2F3F4, 0x01020304};
    box.value14 = 0x7788;
    return box;
}

// The content behind nearly all tests here: one box without a table and one automatic brightness
// row. Stored as version 1.6.1 it takes 507 bytes, and the offsets and sizes worked out in the
// other tests build on that.
DeviceDataContent SampleContent()
{
    DeviceDataContent content;
    content.screenName = Name("Hall A");
    content.offsetP0X = 1;
    content.offsetP0Y = 2;
    content.offsetRow = 3;
    content.offsetP1X = 4;
    // A negative offset shows that the 16-bit field keeps its sign: -5 is stored as 0xFFFB.
    content.offsetP1Y = -5;
    content.boxes = {SampleBox()};
    content.autoBrightnessEnable = 1;
    // The row takes 272 bytes in the file: 260 for the text, twice 2 and twice 4 for the numbers.
    content.autoBrightnessRows = {AutoBrightnessRow{L"08:00", 10, 20, 30, 40}};
    return content;
}

}  // namespace

// Fixes the byte layout of Store. A round trip alone would not notice a change made alike in Store
// and Load, but files already written would then no longer be readable.
TEST(DeviceDataFileTest, GoldenBytesOfAVersionWithEveryField)
{
    Bytes expected;
    // The head has 80 bytes: 4 for the mark, 64 for the screen name and 12 for major, minor and
    // build.
    expected.raw("none").fixed("Hall A", 64).u32(1).u32(6).u32(1);
    // Both offsets of port 0, the row offset, then both offsets of port 1. The third and the last
    // two depend on the version.
    expected.u16(1).u16(2).u16(3).u16(4).u16(0xFFFB);
    // Number of box entries that follow.
    expected.u32(1);
    // The box entry.
    expected.fixed("BOX-7", 64).u16(0);  // empty number text: only its count
    expected.u32(0x11223344).u32(0x55667788).u16(0x0102).u8(1).u8(0);
    expected.u8(73).u8(74).u8(75).u8(128).u8(129).u8(130);
    expected.u16(0x0A0B).u16(0x0C0D).u32(3).u16(0x0E0F);
    expected.u8(0x21).u8(0x22).u8(1).u8(2).u8(3).u8(4).u8(20).u8(0x31);  // 0x32 is not stored
    expected.u8(5).u8(16).u32(0xA1A2A3A4).u32(0xB1B2B3B4);
    expected.u8(0);  // no table, no table value
    // value14 lies between the first and the second element of values. These 22 bytes are the part
    // of an entry that the oldest version gate leaves out.
    expected.u32(0xC1C2C3C4).u16(0x7788).u32(0xD1D2D3D4).u32(0xE1E2E3E4).u32(0xF1F2F3F4).u32(0x01020304);
    // Automatic brightness.
    expected.u32(1).u16(1).fixed("08:00", 260).u16(10).u16(20).u32(30).u32(40);

    const std::string bytes = DeviceDataFile::Store(SampleContent(), {1, 6, 1});
    // The sizes are compared first, so a missing or extra field is reported as a plain difference
    // in length.
    EXPECT_EQ(bytes.size(), expected.data.size());
    EXPECT_EQ(bytes, expected.data);
}

// The flag byte decides whether an entry goes on with 2048 table bytes and the 16-bit value13. A
// reader that misjudges it would take every later field from the wrong place.
TEST(DeviceDataFileTest, TableOnlyWithItsFlag)
{
    DeviceDataContent content = SampleContent();
    content.boxes[0].value12 = 1;
    // Marking the first and the last table byte shows that the whole table is written and that it
    // starts right after the flag.
    content.boxes[0].table[0] = 0xAB;
    content.boxes[0].table[2047] = 0xCD;
    content.boxes[0].value13 = 0x4321;
    const std::string without = DeviceDataFile::Store(SampleContent(), {1, 6, 1});
    const std::string with = DeviceDataFile::Store(content, {1, 6, 1});
    ASSERT_EQ(with.size(), without.size() + 2048 + 2);
    // Flag at the place of the flag byte of the entry without a table.
    const size_t flagAt = 80 + 10 + 4 + (64 + 2 + 4 + 4 + 2 + 1 + 1 + 6 + 2 + 2 + 4 + 2 + 8 + 2 + 4 + 4);
    // flagAt is 206: 94 bytes up to the first entry (80 head, 10 offsets, 4 count) and 112 bytes
    // of the entry before its flag.
    EXPECT_EQ(without[flagAt], 0);
    EXPECT_EQ(with[flagAt], 1);
    EXPECT_EQ(static_cast<uint8_t>(with[flagAt + 1]), 0xAB);
    EXPECT_EQ(static_cast<uint8_t>(with[flagAt + 2048]), 0xCD);
    // value13 follows the table with its low byte first: 0x4321 gives 0x21 at 2049 and 0x43 at
    // 2050 bytes after the flag.
    EXPECT_EQ(static_cast<uint8_t>(with[flagAt + 2049]), 0x21);
    EXPECT_EQ(static_cast<uint8_t>(with[flagAt + 2050]), 0x43);

    DeviceDataContent read;
    ASSERT_EQ(DeviceDataFile::Load(with, content.screenName, read), DeviceDataFile::ReadResult::Read);
    ASSERT_EQ(read.boxes.size(), 1u);
    EXPECT_EQ(read.boxes[0].table, content.boxes[0].table);
    EXPECT_EQ(read.boxes[0].value13, 0x4321);
}

// Which fields a file carries depends on the version in its head. Each row stores the same content
// under another version, checks the length and then reads it back.
TEST(DeviceDataFileTest, VersionGates)
{
    // The versions lie on both sides of each gate. 1.5.0 carries the row offset although its build
    // 0 is below 14, so minor has to be compared before build.
    struct Row {
        ProgramVersion version;
        bool rowOffset, portOne, tail;
    } rows[] = {
        {{0, 9, 99}, false, false, false}, {{1, 4, 13}, false, false, true}, {{1, 4, 14}, true, false, true},
        {{1, 5, 0}, true, false, true},    {{1, 6, 0}, true, false, true},   {{1, 6, 1}, true, true, true},
        {{2, 0, 0}, true, true, true},
    };
    // The length with every field, 507 bytes, from which the left-out parts are subtracted.
    const size_t full = DeviceDataFile::Store(SampleContent(), {1, 6, 1}).size();
    for (const Row& row : rows) {
        const std::string label = std::to_string(row.version.major) + "." + std::to_string(row.version.minor) + "." +
                                  std::to_string(row.version.build);
        const std::string bytes = DeviceDataFile::Store(SampleContent(), row.version);
        // The row offset is 2 bytes, the port 1 offsets 4 and the tail 300: 22 in the single box
        // entry, then flag, row count and one row. Version 0.9.99 thus gives 507 - 306 = 201
        // bytes.
        const size_t missing = (row.rowOffset ? 0 : 2) + (row.portOne ? 0 : 4) + (row.tail ? 0 : 22 + 4 + 2 + 272);
        EXPECT_EQ(bytes.size(), full - missing) << label;

        // A reader of that file takes only the offsets the file carries.
        DeviceDataContent read;
        // Values that are not in the sample, so that a field left alone by Load can be told from
        // one it has read.
        read.offsetRow = 77;
        read.offsetP1X = 88;
        read.offsetP1Y = 99;
        ProgramVersion version;
        ASSERT_EQ(DeviceDataFile::Load(bytes, Name("Hall A"), read, &version), DeviceDataFile::ReadResult::Read) << label;
        EXPECT_EQ(version.minor, row.version.minor) << label;
        EXPECT_EQ(read.offsetP0X, 1) << label;
        EXPECT_EQ(read.offsetRow, row.rowOffset ? 3 : 77) << label;
        EXPECT_EQ(read.offsetP1X, row.portOne ? 4 : 88) << label;
        EXPECT_EQ(read.offsetP1Y, row.portOne ? -5 : 99) << label;
        ASSERT_EQ(read.boxes.size(), 1u) << label;
        // The box entry is created by Load, so a value14 that the file lacks is 0 rather than an
        // earlier value.
        EXPECT_EQ(read.boxes[0].value14, row.tail ? 0x7788 : 0) << label;
        EXPECT_EQ(read.autoBrightnessRows.size(), row.tail ? 1u : 0u) << label;
    }
}

TEST(DeviceDataFileTest, RoundTripKeepsEveryStoredField)
{
    DeviceDataContent content = SampleContent();
    content.boxes.push_back(SampleBox());
    // A number text of twelve characters makes the second entry longer than the first, so Load has
    // to follow the stored count to find the fields after it.
    content.boxes[1].boxNumberText = L"123456789012";
    content.boxes[1].value12 = 1;
    content.boxes[1].table.fill(0x5A);
    DeviceDataContent read;
    ASSERT_EQ(DeviceDataFile::Load(DeviceDataFile::Store(content, {1, 6, 1}), content.screenName, read),
              DeviceDataFile::ReadResult::Read);
    ASSERT_EQ(read.boxes.size(), 2u);
    // The first box has no table in the file and the second has one, so both forms of an entry are
    // read one after the other.
    for (size_t i = 0; i < 2; ++i) {
        // A copy of the stored box, adjusted in the two places where the file keeps less than the
        // block does.
        ReceiverParameterBlock expected = content.boxes[i];
        expected.connectionOrder = 1;  // stored as a flag
        expected.kept[1] = 0;          // not part of the file
        const ReceiverParameterBlock& got = read.boxes[i];
        EXPECT_EQ(got.name, expected.name);
        EXPECT_EQ(got.boxNumberText, expected.boxNumberText);
        EXPECT_EQ(got.connectionOrder, expected.connectionOrder);
        EXPECT_EQ(got.gamma, expected.gamma);
        EXPECT_EQ(got.brightness, expected.brightness);
        EXPECT_EQ(got.kept, expected.kept);
        EXPECT_EQ(got.values, expected.values);
        // For the first box this means all zeros: nothing was stored, and Load must not leave
        // anything else there.
        EXPECT_EQ(got.table, expected.table);
        EXPECT_EQ(got.value10, expected.value10);
        EXPECT_EQ(got.value11, expected.value11);
        EXPECT_EQ(got.value6, expected.value6);
    }
    EXPECT_EQ(read.autoBrightnessRows, content.autoBrightnessRows);
    EXPECT_EQ(read.autoBrightnessEnable, 1u);
}

// Covers the results other than a plain success: a foreign screen name is refused before anything
// is changed, while a file that ends early keeps what was read up to there.
TEST(DeviceDataFileTest, ForeignAndDamagedFiles)
{
    const std::string bytes = DeviceDataFile::Store(SampleContent(), {1, 6, 1});
    DeviceDataContent other;
    other.offsetP0X = 42;
    EXPECT_EQ(DeviceDataFile::Load(bytes, Name("Hall B"), other), DeviceDataFile::ReadResult::NameMismatch);
    EXPECT_EQ(other.offsetP0X, 42) << "a file of another screen changes nothing";
    EXPECT_TRUE(other.boxes.empty());

    DeviceDataContent two = SampleContent();
    two.boxes.push_back(SampleBox());
    const std::string full = DeviceDataFile::Store(two, {1, 6, 1});
    DeviceDataContent cut;
    // The file has 642 bytes and its two entries end at 364. Cutting it to 542 ends it inside the
    // text of the brightness row, after both boxes.
    EXPECT_EQ(DeviceDataFile::Load(full.substr(0, full.size() - 100), two.screenName, cut),
              DeviceDataFile::ReadResult::Damaged);
    EXPECT_EQ(cut.boxes.size(), 2u) << "the entries read before the damage stay";
    DeviceDataContent early;
    // The first entry runs from byte 94 to 229, so 200 bytes end inside it, and an entry read only
    // in part is not added.
    EXPECT_EQ(DeviceDataFile::Load(full.substr(0, 200), two.screenName, early), DeviceDataFile::ReadResult::Damaged);
    EXPECT_EQ(early.boxes.size(), 0u);

    // No boxes is a valid content, not damage: the count is 0 and the brightness part follows
    // directly.
    DeviceDataContent none = SampleContent();
    none.boxes.clear();
    DeviceDataContent empty;
    ASSERT_EQ(DeviceDataFile::Load(DeviceDataFile::Store(none, {1, 6, 1}), none.screenName, empty),
              DeviceDataFile::ReadResult::Read);
    EXPECT_TRUE(empty.boxes.empty());
}

TEST(DeviceDataFileTest, LongRowTextIsCutWithItsTerminator)
{
    DeviceDataContent content = SampleContent();
    content.autoBrightnessRows[0].text = std::wstring(400, L'x');
    const std::string bytes = DeviceDataFile::Store(content, {1, 6, 1});
    // The text field has a fixed width, so 400 characters take no more room than the five of
    // "08:00".
    EXPECT_EQ(bytes.size(), DeviceDataFile::Store(SampleContent(), {1, 6, 1}).size());
    DeviceDataContent read;
    ASSERT_EQ(DeviceDataFile::Load(bytes, content.screenName, read), DeviceDataFile::ReadResult::Read);
    // One of the 260 places belongs to the terminator, which leaves 259 characters.
    EXPECT_EQ(read.autoBrightnessRows[0].text, std::wstring(259, L'x'));
}
