// Module serial texts, the .MSN and .MVD files and the box-number block, each
// against bytes laid out by hand.

#include "Halvern/carddata/BoxNumberBlock.h"
#include "Halvern/carddata/BoxSerialNumberFile.h"
#include "Halvern/carddata/ModuleSerialText.h"
#include "Halvern/carddata/VerifyDataFile.h"
#include "Halvern/link/LinkChecksums.h"
#include "platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own, named after the process and the test, so that
// parallel runs do not meet.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 ("halvern_verify_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A crashed run whose process id is used again may have left files here, and a test must
        // not read those.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        std::error_code error;
        // A test may take rights away, and without them the folder could not be emptied. The error
        // code is ignored so that clearing up does not throw.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(folder, error);
    }
    // A file that cannot be read is reported here, and the caller goes on to compare whatever was
    // read.
    std::string Bytes(const fs::path& file)
    {
        std::string bytes;
        EXPECT_TRUE(platform::ReadWholeFile(file, bytes));
        return bytes;
    }
    fs::path folder;
};

}  // namespace

// Each nibble n becomes the character '0' + n, so 10 to 15 give : ; < = > ?. The last byte 0x78
// comes first and low nibble first, as "87"; 0xF0 gives "0?" and the first byte 0x0A ends the text
// as ":0".
TEST(ModuleSerialText, NibblesBecomeDigitsAndTheSixCharactersAfterNine)
{
    const uint8_t bytes[8] = {0x0A, 0xBC, 0xDE, 0xF0, 0x12, 0x34, 0x56, 0x78};
    // b7 first, low nibble before high nibble.
    const std::wstring text = ModuleSerialText::FromBytes(bytes);
    EXPECT_EQ(text, L"876543210?>=<;:0");
    uint8_t back[8] = {};
    ASSERT_TRUE(ModuleSerialText::ToBytes(text, back));
    EXPECT_EQ(0, std::memcmp(bytes, back, 8));
    // Three characters cannot fill eight bytes: the text has to have 16.
    EXPECT_FALSE(ModuleSerialText::ToBytes(L"123", back));
}

TEST(BoxNumberBlock, TwelveDigitsPackedFromByteEightDown)
{
    const auto block = BoxNumberBlock::Build(L"123456789012");
    // The digits go in pairs from byte 8 down to byte 3, the first of a pair in the low nibble:
    // "12" is 0x21 in byte 8, "90" is 0x09 in byte 4 and the last "12" is 0x21 in byte 3.
    const uint8_t head[9] = {0xAA, 0x00, 0x00, 0x21, 0x09, 0x87, 0x65, 0x43, 0x21};
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(block[i], head[i]) << "byte " << i;
    for (size_t i = 9; i < block.size(); ++i)
        ASSERT_EQ(block[i], 0) << "byte " << i;
    EXPECT_EQ(block.size(), 512u);
    EXPECT_EQ(BoxNumberBlock::kFlashSector, 511u);
}

TEST_F(TempFolder, MsnFileGoldenAndRoundTrip)
{
    // Serials can contain < and > because of the nibbles above nine, so they need escaping just as
    // the box name does. The second row has one serial and the first has two: the rows need not be
    // equally long.
    const std::vector<ModuleRowInfo> rows = {{3, {L"0123456789:;<=>?", L"1111111111111111"}}, {7, {L"2222222222222222"}}};
    const fs::path file = folder / "Box <A>.MSN";
    ASSERT_TRUE(BoxSerialNumberFile::Write(file, L"Box <A>", rows));
    // CR LF separates the lines, and nothing follows the closing tag.
    const std::string expected =
        "<BoxSerialNumberInfo Version=\"1.0\" Name=\"Box &lt;A&gt;\">\r\n"
        "<ModuleRowInfo hub_id=\"3\">\r\n"
        "<ModuleSerialNumber>0123456789:;&lt;=&gt;?</ModuleSerialNumber>\r\n"
        "<ModuleSerialNumber>1111111111111111</ModuleSerialNumber>\r\n"
        "</ModuleRowInfo>\r\n"
        "<ModuleRowInfo hub_id=\"7\">\r\n"
        "<ModuleSerialNumber>2222222222222222</ModuleSerialNumber>\r\n"
        "</ModuleRowInfo>\r\n"
        "</BoxSerialNumberInfo>";
    EXPECT_EQ(Bytes(file), expected);
    std::vector<ModuleRowInfo> read;
    ASSERT_TRUE(BoxSerialNumberFile::Read(file, read));
    EXPECT_EQ(read, rows);
    EXPECT_FALSE(BoxSerialNumberFile::Read(folder / "missing.MSN", read));
    std::ofstream(folder / "other.MSN") << "<Other/>";
    // Well-formed XML with another root element is refused as well.
    EXPECT_FALSE(BoxSerialNumberFile::Read(folder / "other.MSN", read));
}

TEST_F(TempFolder, MsnReadOnlyFileIsReplacedAndStaysReadOnly)
{
    const fs::path file = folder / "B.MSN";
    ASSERT_TRUE(BoxSerialNumberFile::Write(file, L"B", {}));
    // With the write bits gone, an ordinary user could not open the file for writing, so the new
    // text has to arrive another way and the bits have to be off again afterwards.
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    ASSERT_TRUE(BoxSerialNumberFile::Write(file, L"B", {{1, {L"0000000000000000"}}}));
    std::vector<ModuleRowInfo> read;
    ASSERT_TRUE(BoxSerialNumberFile::Read(file, read));
    // The first write stored no rows, so one row proves that the new content is in place.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(TempFolder, MvdFileGoldenBytes)
{
    std::vector<uint8_t> data(300);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7);
    const fs::path file = folder / "0123456789:;<=>?.MVD";
    ASSERT_TRUE(VerifyDataFile::Write(file, L"0123456789:;<=>?", 0x1234, 0xABCD, {2026, 12, 31, 4, 5, 6}, data));
    std::string e;
    // The header is built field by field: marker at 0, version at 4, short serial at 8, full
    // serial at 14, the two parameters at 30, header length at 34, data length at 38, date and
    // time at 42 and the sum at 54. The data starts at 58.
    e += ".MVD";
    // The explicit length is needed here and below, because a string built from the literal alone
    // would stop at its first zero byte.
    e += std::string("\x01\x00\x00\x01", 4);
    // The short serial is the first six characters of the full one.
    e += "012345";
    e += "0123456789:;<=>?";
    e += std::string("\x34\x12\xCD\xAB", 4);
    e += std::string("\x3A\x00\x00\x00", 4);  // 58
    e += std::string("\x2C\x01\x00\x00", 4);  // 300
    e += std::string("\xEA\x07\x0C\x00\x1F\x00\x04\x00\x05\x00\x06\x00", 12);
    uint32_t sum = 0;
    // Read as unsigned char, since a signed one would subtract for bytes such as 0xCD. The sum
    // covers the 54 bytes in front of it.
    for (unsigned char c : e)
        sum += c;
    ASSERT_EQ(e.size(), 54u);
    e += std::string{static_cast<char>(sum & 0xFF), static_cast<char>((sum >> 8) & 0xFF), static_cast<char>(sum >> 16),
                     static_cast<char>(sum >> 24)};
    e.append(reinterpret_cast<const char*>(data.data()), data.size());
    const uint16_t crc = Crc16Ccitt(data.data(), data.size());
    // The block count comes after the data, then one checksum per block, then 16 zero bytes. 300
    // bytes are less than a kilobyte and still make one block.
    e += std::string("\x01\x00", 2);
    e += std::string{static_cast<char>(crc & 0xFF), static_cast<char>(crc >> 8)};
    e += std::string(16, '\0');
    EXPECT_EQ(Bytes(file), e);

    VerifyDataRecord record;
    ASSERT_TRUE(VerifyDataFile::Read(file, record));
    EXPECT_TRUE(record.loaded);
    EXPECT_EQ(record.moduleSerial, L"0123456789:;<=>?");
    EXPECT_EQ(record.shortSerial, L"012345");
    EXPECT_EQ(record.moduleParamA, 0x1234);
    EXPECT_EQ(record.moduleParamB, 0xABCD);
    EXPECT_EQ(record.data, data);
    EXPECT_EQ(record.blockCrcs, std::vector<uint16_t>{crc});
    EXPECT_EQ(record.headerChecksum, sum);
}

TEST_F(TempFolder, MvdBlocksOfOneKilobyte)
{
    const std::vector<uint8_t> data(2048, 0x5A);
    const fs::path file = folder / "m.MVD";
    ASSERT_TRUE(VerifyDataFile::Write(file, L"0000000000000000", 1, 2, {}, data));
    VerifyDataRecord record;
    ASSERT_TRUE(VerifyDataFile::Read(file, record));
    // Exactly two kilobytes make two blocks, with no empty third one behind them.
    ASSERT_EQ(record.blockCrcs.size(), 2u);
    EXPECT_EQ(record.blockCrcs[0], Crc16Ccitt(data.data(), 1024));
    EXPECT_EQ(Bytes(file).size(), 58u + 2048 + 2 + 4 + 16);
}

// A FIFO under a box's name in the verify folder (no writer behind it) is refused at
// once, as a folder is: the reader never waits for a writer.
TEST_F(TempFolder, MvdReaderRefusesAFifoAndAFolderAtOnce)
{
    // Opening a FIFO to read normally blocks until a writer comes, so a reader without a check of
    // the file type would hang this test and not fail it.
    ASSERT_EQ(::mkfifo((folder / "fifo.MVD").c_str(), 0600), 0);
    fs::create_directories(folder / "folder.MVD");
    for (const char* name : {"fifo.MVD", "folder.MVD"}) {
        VerifyDataRecord record;
        EXPECT_FALSE(VerifyDataFile::Read(folder / name, record)) << name;
        EXPECT_FALSE(record.loaded) << name;
    }
}

TEST_F(TempFolder, MvdReaderRefusesDamagedFiles)
{
    const std::vector<uint8_t> data(1500, 0x11);
    const std::string good = VerifyDataFile::Compose(L"0000000000000000", 1, 2, {2026, 1, 1, 0, 0, 0}, data);
    struct Case {
        const char* name;
        size_t offset;
        uint8_t value;
        size_t cut;  // bytes cut from the end
    };
    // 1500 bytes make two blocks, of 1024 and 476 bytes. Offset 34 is the low byte of the header
    // length and 41 the high byte of the data length; 58 + 1500 is the block count and two bytes
    // on is the first checksum. Byte 100 lies in the data, so its block's checksum no longer fits.
    // Cutting 30 bytes removes the 22 behind the data and 8 of the data.
    const Case cases[] = {
        {"magic", 1, 'X', 0},
        {"header length", 34, 57, 0},
        {"header checksum", 20, '9', 0},
        {"data length beyond the file", 41, 0x7F, 0},
        {"block count", 58 + 1500, 3, 0},
        {"block crc", 58 + 1500 + 2, 0x00, 0},
        {"data byte", 100, 0x12, 0},
        {"short file", 0, 0, 30},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        if (c.cut)
            bytes.resize(bytes.size() - c.cut);
        else {
            // keep the header sum right for the fields behind the sum, so that only the field fails
            bytes[c.offset] = static_cast<char>(c.value == static_cast<uint8_t>(bytes[c.offset]) ? c.value + 1 : c.value);
            if (c.offset == 34 || c.offset == 41) {
                uint32_t sum = 0;
                for (size_t i = 0; i < 54; ++i)
                    sum += static_cast<uint8_t>(bytes[i]);
                for (int i = 0; i < 4; ++i)
                    bytes[54 + i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
            }
        }
        const fs::path file = folder / "bad.MVD";
        ASSERT_TRUE(platform::WriteFileAtomically(file, bytes));
        VerifyDataRecord record;
        // Set to a value that is in no file, so that the 0 below shows the reader clearing the
        // caller's record even when it refuses.
        record.moduleParamA = 99;
        EXPECT_FALSE(VerifyDataFile::Read(file, record)) << c.name;
        EXPECT_FALSE(record.loaded) << c.name;
        EXPECT_TRUE(record.data.empty()) << c.name;
        EXPECT_EQ(record.moduleParamA, 0) << c.name;
    }
}
