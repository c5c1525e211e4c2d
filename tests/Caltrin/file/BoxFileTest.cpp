// The box driver file as the box designer writes it: read back by the box data
// reader, compared with bytes laid out by hand, and refused when damaged.

#include "BoxFixtures.h"

#include "Caltrin/file/BoxFile.h"
#include "Caltrin/file/ModuleLayoutSection.h"
#include "Praxon/CBoxDesignDataImpl.h"
#include "common/design/lib/BoxFileReader.h"
#include "support/DesignFiles/BdtBuilder.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace caltrin;
using namespace caltrin_test;

namespace {

// Reads with the design library's reader instead of BoxFile's own, so that a misunderstanding
// shared by Build and LoadBytes cannot cancel itself out. The result is empty when the reader
// refuses the bytes.
std::optional<design::BoxDesignRecord> ReadWithBoxReader(const std::string& bytes)
{
    platform::CArchive archive = platform::CArchive::ForLoading(bytes);
    return design::BoxFileReader::Read(archive);
}

// CRC-16/XMODEM bit by bit, apart from the table-driven one of the writer.
uint16_t Crc16(const uint8_t* data, size_t length)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        // The byte enters at the top of the register because this CRC works from the highest bit
        // down. For the single byte 0x01 the register is 0x0100, reaches 0x8000 after seven
        // shifts, and the eighth leaves 0x1021.
        crc ^= static_cast<uint16_t>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
    }
    return crc;
}

// Returns a number whose bytes in memory are 0, 0, high, low on any host. For 0x1234 they are 00
// 00 12 34, which a little-endian machine sees as 0x34120000; compare or copy it as memory, not as
// the CRC's value.
uint32_t StoredBigEndian(uint16_t crc)
{
    const uint8_t b[4] = {0, 0, static_cast<uint8_t>(crc >> 8), static_cast<uint8_t>(crc)};
    uint32_t v = 0;
    std::memcpy(&v, b, 4);
    return v;
}

}  // namespace

// Checks the written file twice: field by field through the independent reader, then as a round
// trip through BoxFile itself.
TEST(BoxFileTest, TheBoxReaderReadsBackEveryFieldTheDesignerWrote)
{
    const BoxDocument doc = SampleDocument();
    SdramTemplate sdram;
    const std::string bytes = BoxFile::Build(doc, &sdram);
    const auto box = ReadWithBoxReader(bytes);
    ASSERT_TRUE(box);

    EXPECT_EQ(box->lParam1, 1);
    EXPECT_EQ(box->lParam2, 6);
    EXPECT_EQ(box->lParam3, 8);
    EXPECT_EQ(box->sParam4, 1);
    // The fixture sets none of the next four values, so they pin what a box carries when nobody
    // has chosen them.
    EXPECT_EQ(box->sParam5, 60);
    EXPECT_EQ(box->sParam6, 1);
    EXPECT_EQ(box->sParam7, 120);
    EXPECT_EQ(box->sParam8, 120);
    // The name sits in a fixed buffer; building a string from its start compares up to the
    // terminator and ignores the rest.
    EXPECT_EQ(std::wstring(box->wszName.data()), L"Cabinet");
    EXPECT_EQ(box->mcb.strName, L"RCV-1");
    EXPECT_EQ(box->mcb.sParam1, 512);
    EXPECT_EQ(box->mcb.sParam2, 256);
    EXPECT_EQ(box->mcb.lParam3, 131072);
    EXPECT_EQ(box->mcb.sParam4, 24);
    ASSERT_EQ(box->mcb.lstSockets.size(), 2u);
    EXPECT_EQ(box->mcb.lstSockets[1].strName, L"J2");
    EXPECT_EQ(box->mcb.lstSockets[1].ulValue, 9600u);

    // The list sizes are asserted, not just expected, because the lines after them index into the
    // lists.
    ASSERT_EQ(box->lstHUBs.size(), 1u);
    const design::HUBRecord& hub = box->lstHUBs[0];
    EXPECT_EQ(hub.usPlnnCount, 5);
    EXPECT_EQ(hub.sParam1, 1);
    EXPECT_EQ(hub.lParam2, 9);
    EXPECT_EQ(hub.lParam3, 1);
    ASSERT_EQ(hub.lstPlnn.size(), 1u);
    EXPECT_EQ(hub.lstPlnn[0].byParam1, 0x12);
    EXPECT_EQ(hub.lstPlnn[0].byParam2, 0x34);
    // A negative value shows that the sign survives the 16-bit field.
    EXPECT_EQ(hub.lstPlnn[0].sParam3, -5);
    ASSERT_EQ(hub.lstModules.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const design::ModuleDataRecord& r = hub.lstModules[i];
        // The reader nests modules below their plug in chain order, while the document keeps one
        // flat list. The same index fits both only because the chain {1, 2} follows the order of
        // that list.
        const PlacedModuleRecord& m = doc.layout.Modules()[i];
        EXPECT_EQ(r.strName, m.name);
        EXPECT_EQ(r.sParam1, m.width);
        EXPECT_EQ(r.sParam2, m.height);
        EXPECT_EQ(r.sParam3, m.x);
        EXPECT_EQ(r.sParam4, m.y);
        EXPECT_EQ(r.lParam5, m.socketChecksum);
        EXPECT_EQ(r.lParam6, m.valueG);
        EXPECT_EQ(r.lParam7, m.valueJ);
        EXPECT_EQ(r.sParam8, m.inX);
        EXPECT_EQ(r.sParam9, m.inY);
        EXPECT_EQ(r.sParam10, m.outX);
        EXPECT_EQ(r.sParam11, m.outY);
        EXPECT_EQ(r.lParam12, m.number);
        EXPECT_EQ(r.sParam13, m.spare);
        EXPECT_EQ(r.lParam14, m.lineEnding);
        EXPECT_EQ(r.lParam15, m.lineStarting);
        EXPECT_EQ(r.sParam16, m.lineIn);
        EXPECT_EQ(r.sParam17, m.lineOut);
        EXPECT_EQ(r.sParam18, m.hubPlug);
        EXPECT_EQ(r.sParam19, m.valueB);
        EXPECT_EQ(r.sParam20, m.valueF);
        EXPECT_EQ(r.strText1, m.text1);
        EXPECT_EQ(r.sParam21, m.valueI);
        EXPECT_EQ(r.strText2, m.text2);
        EXPECT_EQ(r.lstWords, (std::vector<uint32_t>{16, 16}));
        EXPECT_EQ(r.sParam22, m.mode1);
        EXPECT_EQ(r.sParam23, m.mode2);
        EXPECT_EQ(r.sParam24, m.mode3);
        EXPECT_EQ(r.byExtra, m.identity);
        EXPECT_EQ(r.lstBytes, m.socketPins);
    }

    ASSERT_EQ(box->lstModuleLayouts.size(), 1u);
    const design::ModuleLayoutRecord& ml = box->lstModuleLayouts[0];
    const ModuleTypeRecord& type = doc.layout.ModuleTypes()[0];
    EXPECT_EQ(ml.byHeader, type.identity);
    ASSERT_EQ(ml.lstLayouts.size(), 1u);
    EXPECT_EQ(ml.lstLayouts[0].sParam3, 7);
    EXPECT_EQ(ml.lstLayouts[0].sParam4, 8);
    EXPECT_EQ(ml.lstLayouts[0].byParam5, 1);
    ASSERT_EQ(ml.lstLayouts[0].lstLEDs.size(), 1u);
    const design::LEDRecord& led = ml.lstLayouts[0].lstLEDs[0];
    EXPECT_EQ(led.sParam1, 1);
    EXPECT_EQ(led.sParam11, 11);
    EXPECT_EQ(led.byParam12, 1);
    // The second flag was left unset between two set ones, so flags written in the wrong order or
    // merged would show.
    EXPECT_EQ(led.byParam13, 0);
    EXPECT_EQ(led.byParam14, 1);
    EXPECT_EQ(led.lParam15, 0x01020304);
    ASSERT_EQ(ml.lstExecPoints.size(), 1u);
    // 400000 does not fit in 16 bits, so this value has to keep its wider field between its short
    // neighbours.
    EXPECT_EQ(ml.lstExecPoints[0].lParam4, 400000);
    EXPECT_EQ(ml.lstExecPoints[0].sParam9, 9);
    ASSERT_EQ(ml.lstBitmaps.size(), 1u);
    EXPECT_EQ(ml.lstBitmaps[0].strName, L"lamp.bmp");
    EXPECT_EQ(*ml.lstBitmaps[0].pData, (std::vector<uint8_t>{'B', 'M', 1}));
    EXPECT_EQ(ml.bitmapA.strName, L"cell.bmp");
    EXPECT_EQ(ml.bitmapB.sParam2, 255);
    // The empty picture is the last of this record; its missing bytes must not shift the standby
    // data that is checked next.
    EXPECT_EQ(ml.bitmapB.DataLength(), 0u);

    EXPECT_FALSE(box->bIsValue);
    EXPECT_EQ(*box->pBlockData, (std::vector<uint8_t>{'P', 'N', 'G'}));
    EXPECT_EQ(box->lParam9, 640);
    EXPECT_EQ(box->lParam14, 40);
    EXPECT_EQ(*box->pExtraData, (std::vector<uint8_t>{'S', 'K'}));
    // 27 pages of 4096 bytes are 110592, and one more page for the CRC table makes 114688.
    EXPECT_EQ(design::BlockLength(box->pSDRAMTemplateData), 114688u)
        << "26 pages of image, the module type's entry filled to page 27, and the CRC table";
    // 114688 / 1024 = 112 blocks, plus one entry for the parameters.
    EXPECT_EQ(box->usRegisterCount, 113) << "112 block CRCs and the parameter CRC";
    EXPECT_FLOAT_EQ(box->fParamValue, 0.75f);
    EXPECT_EQ(box->byParamBlock, doc.parameters.block);
    EXPECT_EQ(box->byTrailer, doc.trailer);

    // The designer's own reading gives the same document again.
    BoxDocument again;
    std::string error;
    // Loading and building again must give identical bytes, which also covers what the checks
    // above leave out, such as the connection line. A fresh template is used so that nothing
    // carries over from the first Build.
    ASSERT_TRUE(BoxFile::LoadBytes(bytes, again, &error)) << error;
    SdramTemplate second;
    EXPECT_EQ(BoxFile::Build(again, &second), bytes);
}

// Compares the whole file with one put together by the test support's builder, so the writer's
// layout is checked without its own reader.
TEST(BoxFileTest, AMinimalBoxHasTheBytesOfTheFileTable)
{
    BoxDocument doc;
    doc.versions = {2, 1, 3};
    doc.header.boxName = L"B1";
    doc.trailer[0] = '7';
    SdramTemplate sdram;
    const std::string written = BoxFile::Build(doc, &sdram);

    designfiles::BdtFile expected;
    expected.versions = {2, 1, 3};
    expected.header.boxName = "B1";
    // Numbering starts at 1, so an empty layout already stores 1 in both counters.
    expected.layout.nextLineNumber = 1;
    expected.layout.nextModuleNumber = 1;
    expected.outline.colour = 0;
    expected.standby.colour = 0;
    // The SDRAM image: the box name at 0, "XXXX", three version bytes and "V" at 24,
    // 165 big-endian at 64; then the CRC of each 1024-byte block.
    std::string body(106496, '\0');
    body.replace(0, 2, "B1");
    // The explicit length of 8 keeps the three zero bytes; without it the string would end after
    // "XXXX".
    body.replace(24, 8, std::string("XXXX\0\0\0V", 8));
    // As a big-endian 32-bit number at 64, the value 165 falls entirely into the last byte, 67.
    body[67] = static_cast<char>(165);
    std::string crcs(4096, '\0');
    // 106496 / 1024 = 104 blocks. Their 416 bytes of CRC words fill only the start of the
    // 4096-byte table; the rest stays zero.
    for (size_t k = 0; k < 104; ++k) {
        const uint32_t word = StoredBigEndian(Crc16(reinterpret_cast<const uint8_t*>(body.data()) + k * 1024, 1024));
        std::memcpy(crcs.data() + k * 4, &word, 4);
    }
    // The table is appended after the loop because its words cover the image alone, not
    // themselves.
    body += crcs;
    expected.sdram.body = body;
    // Image and table together are 110592 bytes, or 108 blocks; the count adds one for the
    // parameter CRC. No module type exists here, so there is no 27th page of image data as in the
    // sample box.
    expected.sdram.registerCount = 109;
    // Unlike the table inside the body, this one also covers the table's own page, which is blocks
    // 104 to 107.
    for (size_t k = 0; k < 108; ++k)
        expected.sdram.registerTable[k] =
            StoredBigEndian(Crc16(reinterpret_cast<const uint8_t*>(body.data()) + k * 1024, 1024));
    expected.parameter.block = std::string(8192, '\0');
    expected.trailer = "7";
    const designfiles::BuiltFile golden = designfiles::BuildBdt(expected);

    // Equal sizes come first: a length error stops here with two numbers, and the substr calls
    // below can rely on the same layout.
    ASSERT_EQ(written.size(), golden.bytes.size());
    EXPECT_EQ(written, golden.bytes);
    // The same eight bytes are reached from two sides, counted back from the end in one file and
    // forward from the start of the offset table in the other.
    EXPECT_EQ(written.substr(written.size() - 80, 8), golden.bytes.substr(golden.At("offsets") + 62, 8))
        << "the parameter offset stands 80 bytes before the end";
}

TEST(BoxFileTest, AFailingSaveLeavesThePreviousFileAsItWas)
{
    TempFolder dir;
    const auto path = dir / "box.BDT";
    BoxDocument doc = SampleDocument();
    SdramTemplate sdram;
    // A good save comes first, so that there is an earlier file which the failing one could harm.
    ASSERT_TRUE(BoxFile::Save(doc, &sdram, path));
    const std::string before = TempFolder::Read(path);

    // A module name too long for the file's 16-bit count fails the layout section.
    doc.layout.Modules()[1].name = std::wstring(70000, L'x');
    std::string error;
    EXPECT_FALSE(BoxFile::Save(doc, &sdram, path, &error));
    EXPECT_FALSE(error.empty());
    // The old bytes must survive in full, so a save may not touch the target until the whole file
    // has been built.
    EXPECT_EQ(TempFolder::Read(path), before);
    size_t files = 0;
    // The folder belongs to this test alone, so box.BDT has to be its only entry.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

TEST(BoxFileTest, DamagedFilesAreRefusedAndTheDocumentKept)
{
    SdramTemplate sdram;
    const std::string good = BoxFile::Build(SampleDocument(), &sdram);
    // The damage is placed relative to the section marker, so the offsets hold when sections
    // before it change length. The assertion must precede them, as npos would make the arithmetic
    // meaningless.
    const size_t layoutAt = good.find(ModuleLayoutSection::kMarker);
    ASSERT_NE(layoutAt, std::string::npos);
    std::string badLayout = good;
    badLayout[layoutAt + 35] = '4';  // one character of the section marker
    std::string badHeader = good;
    badHeader[16] = 'x';
    std::string hugeCount = good;
    // The HUB plug count behind the marker and the two counters.
    hugeCount[layoutAt + 44] = '\xFF';
    // With both bytes at 0xFF the count claims far more than the one plug stored, and the reader
    // must notice this before it runs out of data.
    hugeCount[layoutAt + 45] = '\xFF';
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in the header", good.substr(0, 60)},
        {"cut in the layout", good.substr(0, layoutAt + 100)},
        {"cut before the offset table", good.substr(0, good.size() - 100)},
        {"header marker", badHeader},
        {"layout marker one character off", badLayout},
        {"HUB count beyond the file", hugeCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a new, filled document, so an earlier case cannot hide a change
        // made by a later one.
        BoxDocument doc = SampleDocument();
        std::string error;
        EXPECT_FALSE(BoxFile::LoadBytes(c.bytes, doc, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(doc.layout.Modules().size(), 2u) << "the document in memory is kept";
    }
}

// Here the bytes come from the support builder and not from Build, so LoadBytes is tested without
// depending on the writer.
TEST(BoxFileTest, AFileLaidOutByHandOpensWithItsModulesLinesAndPages)
{
    BoxDocument doc;
    std::string error;
    ASSERT_TRUE(BoxFile::LoadBytes(designfiles::BuildBdt(designfiles::SampleBdt()).bytes, doc, &error)) << error;
    EXPECT_EQ(doc.versions, (std::array<int32_t, 3>{1, 4, 2}));
    EXPECT_EQ(doc.header.boxName, L"Cabinet 512");
    EXPECT_EQ(doc.header.board.sockets.size(), 3u);
    ASSERT_EQ(doc.layout.HubPlugs().size(), 1u);
    const HubPlugEntry& hub = doc.layout.HubPlugs()[0];
    EXPECT_EQ(hub.pins[0].first, 0x12);
    EXPECT_EQ(hub.pins[0].second, 0x34);
    EXPECT_EQ(hub.chain, (std::vector<int32_t>{1, 2}));
    ASSERT_EQ(doc.layout.Modules().size(), 2u);
    EXPECT_EQ(doc.layout.Modules()[1].x, 32);
    // The descending order must come back as stored; sorting the list would break it.
    EXPECT_EQ(doc.layout.Modules()[0].execOrder, (std::vector<uint16_t>{3, 2, 1}));
    ASSERT_EQ(doc.layout.Lines().size(), 1u);
    EXPECT_EQ(doc.layout.Lines()[0].points[1], (LinePoint{48, 8}));
    // Beyond the single fields, the modules and lines read must agree well enough for the chains
    // to be built again from them.
    EXPECT_TRUE(doc.layout.RebuildChains());
    ASSERT_EQ(doc.layout.ModuleTypes().size(), 1u);
    EXPECT_EQ(doc.layout.ModuleTypes()[0].layouts[0].leds.size(), 2u);
    // Index 10 is the last of the eleven values of an LED, so a list read one short would fail
    // here.
    EXPECT_EQ(doc.layout.ModuleTypes()[0].layouts[0].leds[0].values[10], 110);
    EXPECT_EQ(doc.outline.colour, 0x00112233u);
    EXPECT_EQ(doc.standby.picture.size(), std::string("standby-picture").size());
    EXPECT_EQ(doc.socket.pictureWidth, 552);
    EXPECT_FLOAT_EQ(doc.parameters.efficiency, 0.75f);
    EXPECT_EQ(doc.parameters.block[100], 0x3C);
}

TEST(BoxFileTest, TheBoxDataPluginLoadsASavedBoxFromItsPath)
{
    TempFolder dir;
    SdramTemplate sdram;
    ASSERT_TRUE(BoxFile::Save(SampleDocument(), &sdram, dir / "box.BDT"));
    // The path is widened character by character, which is correct for ASCII paths only.
    const std::string path = (dir / "box.BDT").string();
    auto* box = new praxon::CBoxDesignDataImpl();
    // Load answers 0 on success; the getters below are read only after that.
    ASSERT_EQ(box->Load(std::wstring(path.begin(), path.end()).c_str()), 0);
    EXPECT_STREQ(box->GetName(), L"Cabinet");
    EXPECT_STREQ(box->GetMCBName(), L"RCV-1");
    EXPECT_EQ(box->GetMCBSocketCount(), 2);
    // 40 is the last of the six numbers in the socket record, so a slip anywhere in the row would
    // show here.
    EXPECT_EQ(box->GetParam14(), 40);
    EXPECT_FALSE(box->IsValue()) << "the standby page holds a picture";
    // The object is given up through Release, so the test must not delete it as well.
    box->Release();
}
