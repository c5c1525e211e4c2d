// Verify data of a box read from its receiving card on the simulated card, taken
// from a source folder, and composed into the verify image.

#include "Halvern/carddata/BoxVerifyData.h"
#include "Halvern/carddata/ModuleSerialText.h"
#include "Halvern/carddata/VerifyDataFile.h"
#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkChecksums.h"
#include "LinkFixture.h"
#include "platform/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

class BoxVerifyDataTest : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        verify = dumpFolder / "verify";
        images = dumpFolder / "images";
        // Hub 2 (table position 0) with two modules, hub 9 without modules, hub 5
        // (position 3) with one; three slots of 1024 bytes at 0x8000, 0x8400, 0x8800.
        type.imageLength = 32 * 1024;
        type.hubs = {{2, 0, 2, {{11, 12}, {13, 14}}}, {9, 1, 0, {}}, {5, 3, 1, {{15, 16}}}};
        type.slots = {{0x100, 1024}, {0x108, 1024}, {0x110, 1024}};
        auto* box = card->Port(0).Card(1);
        const uint8_t serials[3][8] = {{1, 2, 3, 4, 5, 6, 7, 8}, {0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07, 0x18}, {9, 9, 9, 9, 9, 9, 9, 0xFF}};
        box->WriteSdramDirect(0xF8000 + 2 * 512, {serials[0], serials[0] + 8});
        box->WriteSdramDirect(0xF8000 + 2 * 512 + 8, {serials[1], serials[1] + 8});
        box->WriteSdramDirect(0xF8000 + 5 * 512, {serials[2], serials[2] + 8});
        for (int m = 0; m < 3; ++m) {
            serialText[m] = ModuleSerialText::FromBytes(serials[m]);
            moduleData[m].resize(1024);
            for (size_t i = 0; i < 1024; ++i)
                moduleData[m][i] = static_cast<uint8_t>(i * (m + 3) + m);
            box->WriteSdramDirect(0x8000 + 0x400 * static_cast<uint32_t>(m), moduleData[m]);
        }
    }
    std::string Bytes(const fs::path& file)
    {
        std::string bytes;
        EXPECT_TRUE(platform::ReadWholeFile(file, bytes));
        return bytes;
    }

    fs::path verify;
    fs::path images;
    VerifyBoxType type;
    std::wstring serialText[3];
    std::vector<uint8_t> moduleData[3];
};

}  // namespace

TEST_F(BoxVerifyDataTest, FromTheCardIntoFilesAndImage)
{
    BoxVerifyData data(*core, verify, images);
    VerifyImage image;
    ASSERT_EQ(data.SaveVerifyFilesForBox(0, 1, L"BoxA", type, BoxVerifyData::kFromCards, image), 0)
        << "the .MVD files are not read on the first pass";
    EXPECT_EQ(data.LastError(), BoxVerifyData::kModuleDataMissingAfterRead);
    std::vector<ModuleRowInfo> rows;
    ASSERT_TRUE(BoxSerialNumberFile::Read(verify / "BoxA.MSN", rows));
    EXPECT_EQ(rows, (std::vector<ModuleRowInfo>{{2, {serialText[0], serialText[1]}}, {5, {serialText[2]}}}));

    ASSERT_EQ(data.SaveVerifyFilesForBox(0, 1, L"BoxA", type, BoxVerifyData::kFromCards, image), 1) << data.LastError();
    for (int m = 0; m < 3; ++m) {
        VerifyDataRecord record;
        ASSERT_TRUE(VerifyDataFile::Read(verify / (serialText[m] + L".MVD"), record)) << m;
        EXPECT_EQ(record.data, moduleData[m]) << m;
        EXPECT_EQ(record.moduleParamA, 11 + 2 * m);
        EXPECT_EQ(record.moduleParamB, 12 + 2 * m);
    }
    const std::string bytes = Bytes(image.file);
    ASSERT_EQ(bytes.size(), 32u * 1024);
    EXPECT_EQ(image.file.parent_path(), images);
    const auto at = [&](size_t offset) { return reinterpret_cast<const uint8_t*>(bytes.data()) + offset; };
    EXPECT_EQ(ModuleSerialText::FromBytes(at(0)), serialText[0]);
    EXPECT_EQ(ModuleSerialText::FromBytes(at(8)), serialText[1]);
    EXPECT_EQ(ModuleSerialText::FromBytes(at(3 * 64 * 8)), serialText[2]) << "hub position 3";
    for (int m = 0; m < 3; ++m)
        EXPECT_EQ(std::vector<uint8_t>(at(16384 + 1024 * m), at(16384 + 1024 * (m + 1))), moduleData[m]);
    const size_t table = 32 * 1024 - 8192;
    for (size_t block = 0; block < 24; ++block)
        ASSERT_EQ(halvern::GetBe32(at(table + block * 4)), Crc16Ccitt(at(block * 1024), 1024)) << block;
    EXPECT_EQ(halvern::GetBe32(at(table + 24 * 4)), 0u);
    EXPECT_EQ(image.crcList, std::vector<uint32_t>{Crc16Ccitt(at(table), 1024)});

    // The files in the verify folder are used again: the card is not read.
    const int reads = card->Port(0).Card(1)->ReadsAnswered();
    VerifyImage again;
    ASSERT_EQ(data.SaveVerifyFilesForBox(0, 1, L"BoxA", type, BoxVerifyData::kFromCards, again), 1);
    EXPECT_EQ(card->Port(0).Card(1)->ReadsAnswered(), reads);
    EXPECT_NE(again.file, image.file) << "each image gets a name of its own";
}

TEST_F(BoxVerifyDataTest, FromASourceFolder)
{
    const fs::path source = dumpFolder / "source";
    {
        BoxVerifyData card(*core, source, images);
        VerifyImage ignored;
        card.SaveVerifyFilesForBox(0, 1, L"BoxA", type, BoxVerifyData::kFromCards, ignored);
        ASSERT_EQ(card.SaveVerifyFilesForBox(0, 1, L"BoxA", type, BoxVerifyData::kFromCards, ignored), 1);
    }
    BoxVerifyData data(*core, verify, images);
    VerifyImage image;
    EXPECT_EQ(data.SaveVerifyFilesForBox(0, 1, L"BoxB", type, source.wstring(), image), 0);
    EXPECT_EQ(data.LastError(), BoxVerifyData::kSerialFileMissing);
    ASSERT_EQ(data.SaveVerifyFilesForBox(0, 1, L"BoxA", type, source.wstring(), image), 1) << data.LastError();
    EXPECT_TRUE(fs::exists(verify / "BoxA.MSN"));
    EXPECT_TRUE(fs::exists(verify / (serialText[2] + L".MVD")));
    EXPECT_EQ(fs::file_size(image.file), 32u * 1024);
}

TEST_F(BoxVerifyDataTest, ErrorCodes)
{
    BoxVerifyData data(*core, verify, images);
    VerifyImage image;
    VerifyBoxType wide = type;
    wide.hubs[0].moduleCount = 65;
    EXPECT_FALSE(data.WriteBoxSerialNumberFile(0, 1, L"BoxA", wide));
    EXPECT_EQ(data.LastError(), BoxVerifyData::kTooManyModules);

    EXPECT_FALSE(data.WriteBoxSerialNumberFile(0, 9, L"BoxA", type)) << "no card 9";
    EXPECT_EQ(data.LastError(), BoxVerifyData::kSerialReadFailed);

    EXPECT_EQ(data.SaveVerifyFilesForBox(0, 1, L"../BoxA", type, BoxVerifyData::kFromCards, image), 0);
    EXPECT_FALSE(fs::exists(dumpFolder / "BoxA.MSN")) << "a name never leaves its folder";

    data.SaveVerifyFilesForBox(0, 1, L"BoxA", type, BoxVerifyData::kFromCards, image);
    std::vector<ModuleRowInfo> rows;
    ASSERT_TRUE(BoxSerialNumberFile::Read(verify / "BoxA.MSN", rows));
    VerifyBoxType otherHubs = type;
    otherHubs.hubs[2].hubId = 6;
    EXPECT_FALSE(data.ComposeVerifyImage(rows, otherHubs, image));
    EXPECT_EQ(data.LastError(), BoxVerifyData::kRowsDoNotMatch);

    EXPECT_FALSE(data.ComposeVerifyImage(rows, type, image)) << "the .MVD files are not there yet";
    EXPECT_EQ(data.LastError(), BoxVerifyData::kModuleDataUnreadable);

    ASSERT_EQ(data.SaveVerifyFilesForBox(0, 1, L"BoxA", type, BoxVerifyData::kFromCards, image), 1);
    VerifyBoxType small = type;
    small.slots[1].size = 512;
    EXPECT_FALSE(data.ComposeVerifyImage(rows, small, image));
    EXPECT_EQ(data.LastError(), BoxVerifyData::kModuleDataWrong) << "data larger than its slot";
    VerifyBoxType overflow = type;
    overflow.slots[2].size = 8192;
    EXPECT_FALSE(data.ComposeVerifyImage(rows, overflow, image));
    EXPECT_EQ(data.LastError(), BoxVerifyData::kModuleDataWrong) << "slots running into the CRC table";
    fs::rename(verify / (serialText[1] + L".MVD"), verify / (serialText[0] + L".MVD"));
    EXPECT_FALSE(data.ComposeVerifyImage(rows, type, image));
    EXPECT_EQ(data.LastError(), BoxVerifyData::kModuleDataWrong) << "a file naming another module";
}

TEST_F(BoxVerifyDataTest, OneMegabyteImageCrcTable)
{
    BoxVerifyData data(*core, verify, images);
    VerifyBoxType big;
    big.imageLength = 1024 * 1024;
    big.hubs = {{1, 0, 0, {}}};
    VerifyImage image;
    ASSERT_TRUE(data.ComposeVerifyImage({}, big, image));
    EXPECT_EQ(image.crcList.size(), 4u) << "1016 entries take 4 blocks of the table";
    EXPECT_EQ(fs::file_size(image.file), 1024u * 1024);
}
