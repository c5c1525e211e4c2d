// The box data plug-in read against box driver files laid out by the test builder
// from the box designer's section tables.

#include "DesignTestSupport.h"

#include "Praxon/CBoxDesignDataImpl.h"
#include "Praxon/CPraxonImpl.h"
#include "support/DesignFiles/BdtBuilder.h"

#include <gtest/gtest.h>

using namespace designfiles;

namespace {

// Google Test builds this fixture anew for each test, so a test starts with a reader that has
// loaded nothing; loads within one test run over each other on the same object.
class BoxReaderTest : public ::testing::Test {
protected:
    // Returns the code of Load: 0 for a file that was read, -1 for a refused one. The file name is
    // the same at each call, so a file needed again later goes under another name, as good.BDT
    // below.
    int LoadBytes(const std::string& bytes) { return box->Load(dir.Write("box.BDT", bytes).c_str()); }

    Released<praxon::CBoxDesignDataImpl> box{new praxon::CBoxDesignDataImpl()};
    TempDir dir;
};

// The literals repeat the values that SampleBdt puts in, so a change to the sample needs the same
// change here. The builder and the reader lie between the two, and a field read at the wrong place
// shows as a wrong value.
TEST_F(BoxReaderTest, GoldenFileIsReadToTheExpectedBoxDesign)
{
    ASSERT_EQ(LoadBytes(BuildBdt(SampleBdt()).bytes), 0);
    EXPECT_EQ(box->GetStatus(), 0);
    EXPECT_EQ(box->GetParam1(), 1);
    EXPECT_EQ(box->GetParam2(), 4);
    EXPECT_EQ(box->GetParam3(), 2);
    EXPECT_EQ(box->GetParam4(), 1);
    EXPECT_EQ(box->GetParam5(), 60);
    EXPECT_EQ(box->GetParam8(), 120);
    EXPECT_STREQ(box->GetName(), L"Cabinet 512");
    EXPECT_EQ(TextOf(box->GetTrailer(), 64), "{A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F90}");
    EXPECT_STREQ(box->GetMCBName(), L"RCV-5A");
    EXPECT_EQ(box->GetMCBParam1(), 512);
    EXPECT_EQ(box->GetMCBParam2(), 256);
    EXPECT_EQ(box->GetMCBParam3(), 131072);
    EXPECT_EQ(box->GetMCBParam4(), 24);
    EXPECT_EQ(box->GetMCBSocketCount(), 3);
    {
        // The recordset stands on its first record when it is handed over, so the fields are read
        // without a MoveFirst. The braces end it before the next list is fetched.
        Released<IMCBSocketDataInterface> sockets(box->GetMCBSocketData());
        ASSERT_TRUE(sockets);
        EXPECT_EQ(sockets->GetValue(), 115200u);
        EXPECT_STREQ(sockets->GetName(), L"J1");
    }
    {
        Released<IHUBListDataInterface> hubs(box->GetHUBList());
        ASSERT_TRUE(hubs);
        EXPECT_EQ(hubs->GetPlnnCount(), 5);
        EXPECT_EQ(hubs->GetParam1(), 1);
        EXPECT_EQ(hubs->GetParam2(), 77);
        EXPECT_EQ(hubs->GetParam3(), 1);
        Released<IPlnnListDataInterface> pins(hubs->GetPlnnList());
        ASSERT_TRUE(pins);
        EXPECT_EQ(pins->GetParam1(), 0x12) << "the file stores the second byte first";
        EXPECT_EQ(pins->GetParam2(), 0x34);
        EXPECT_EQ(pins->GetParam3(), -5);
        Released<IModuleDataInterface> modules(hubs->GetModuleList());
        ASSERT_TRUE(modules);
        EXPECT_STREQ(modules->GetName(), L"P10-32x16");
        EXPECT_EQ(modules->GetParam1(), 32);
        EXPECT_EQ(modules->GetParam2(), 16);
        EXPECT_EQ(modules->GetParam5(), 15);
        EXPECT_EQ(modules->GetParam6(), 7);
        EXPECT_EQ(modules->GetParam7(), 8);
        EXPECT_EQ(modules->GetParam8(), 1);
        EXPECT_EQ(modules->GetParam11(), 4);
        EXPECT_EQ(modules->GetParam12(), 1);
        EXPECT_EQ(modules->GetParam15(), 1);
        EXPECT_EQ(modules->GetParam17(), 1);
        EXPECT_EQ(modules->GetParam19(), 20);
        EXPECT_EQ(modules->GetParam20(), 21);
        EXPECT_STREQ(modules->GetText1(), L"T1");
        EXPECT_EQ(modules->GetParam21(), 23);
        EXPECT_STREQ(modules->GetText2(), L"T2");
        ASSERT_EQ(modules->GetWordCount(), 3);
        ArrayHolder<uint16_t> words(modules->GetWords());
        EXPECT_EQ(words.data[0], 3);
        EXPECT_EQ(modules->GetParam22(), 26);
        EXPECT_EQ(modules->GetParam24(), 28);
        EXPECT_EQ(TextOf(modules->GetExtra(), 64), "{MODULE-ID}");
        ASSERT_EQ(modules->GetByteCount(), 2);
        ArrayHolder<uint8_t> bytes(modules->GetBytes());
        EXPECT_EQ(BytesOf(bytes.data, 2), std::string("\x05\x07", 2));
        // The sample has two modules: one step reaches the second, which has no words, and the
        // next step finds the end.
        ASSERT_TRUE(modules->MoveNext());
        EXPECT_EQ(modules->GetParam3(), 32);
        EXPECT_EQ(modules->GetWordCount(), 0);
        EXPECT_FALSE(modules->MoveNext());
    }
    {
        Released<IModuleLayoutDataInterface> layouts(box->GetModuleLayoutList());
        ASSERT_TRUE(layouts);
        EXPECT_EQ(TextOf(layouts->GetHeader(), 64), "{MODULE-ID}");
        Released<ILayoutDataRecordset> entries(layouts->GetLayoutList());
        ASSERT_TRUE(entries);
        EXPECT_EQ(entries->GetParam3(), 3);
        EXPECT_EQ(entries->GetParam5(), 1);
        {
            // The LED list belongs to the entry the cursor stands on, so it is fetched before
            // MoveNext. The first entry has two LEDs; the second has none and answers null instead
            // of an empty recordset.
            Released<ILEDDataRecordset> leds(entries->GetLEDList());
            ASSERT_TRUE(leds);
            EXPECT_EQ(leds->GetParam1(), 100);
            EXPECT_EQ(leds->GetParam11(), 110);
            EXPECT_EQ(leds->GetParam12(), 1);
            EXPECT_EQ(leds->GetParam14(), 1);
            EXPECT_EQ(leds->GetParam15(), 1500);
            EXPECT_TRUE(leds->MoveNext());
            EXPECT_FALSE(leds->MoveNext());
        }
        ASSERT_TRUE(entries->MoveNext());
        EXPECT_EQ(entries->GetParam5(), 0);
        EXPECT_EQ(entries->GetLEDList(), nullptr);
        // The exec points and bitmaps come from the layout and not from the entry, so it does not
        // matter that the entries cursor has moved on.
        Released<IExecPointDataRecordset> points(layouts->GetExecPointList());
        ASSERT_TRUE(points);
        EXPECT_EQ(points->GetParam3(), 3);
        EXPECT_EQ(points->GetParam4(), 4);
        EXPECT_EQ(points->GetParam9(), 9);
        Released<IBitmapDataRecordset> bitmaps(layouts->GetBitmapList());
        ASSERT_TRUE(bitmaps);
        EXPECT_STREQ(bitmaps->GetName(), L"red.bmp");
        ArrayHolder<uint8_t> data(bitmaps->GetData());
        EXPECT_EQ(BytesOf(data.data, bitmaps->GetDataLength()), "BM-red");
        Released<IBitmapDataRecordset> a(layouts->GetBitmapA());
        ASSERT_TRUE(a);
        EXPECT_STREQ(a->GetName(), L"cell.bmp");
        EXPECT_FALSE(a->MoveNext());
    }
    // The standby section holds a block here, so IsValue is false, and the next call returns the
    // block's length, 15, and sets the pointer to an array that the caller frees with delete[].
    // GetExtraData below follows the same rule.
    EXPECT_FALSE(box->IsValue());
    uint8_t* standby = nullptr;
    EXPECT_EQ(box->GetValueOrBlock(&standby), 15u);
    EXPECT_EQ(BytesOf(standby, 15), "standby-picture");
    delete[] standby;
    EXPECT_EQ(box->GetParam9(), 552);
    EXPECT_EQ(box->GetParam14(), 40);
    uint8_t* extra = nullptr;
    EXPECT_EQ(box->GetExtraData(&extra), 14u);
    EXPECT_EQ(BytesOf(extra, 14), "socket-picture");
    delete[] extra;
    EXPECT_EQ(box->GetSDRAMTemplateDataLen(), 256u);
    ArrayHolder<uint8_t> sdram(box->GetSDRAMTemplateData());
    EXPECT_EQ(BytesOf(sdram.data, 256), std::string(256, '\xA5'));
    EXPECT_EQ(box->GetRegisterCount(), 109);
    ArrayHolder<uint32_t> table(box->GetRegisterTable());
    // Two lengths must not be mixed up: the register count is 109, while the table is read up to
    // index 1023. 1023 is 0x3FF, which matches the low digits of the last word.
    ASSERT_NE(table.data, nullptr);
    EXPECT_EQ(table.data[0], 0x01000000u);
    EXPECT_EQ(table.data[1023], 0x010003FFu);
    Released<IBoxModuleByPointVerifyInterface> pv(box->GetPointVerifyList());
    ASSERT_TRUE(pv);
    EXPECT_EQ(pv->GetParam1(), 13);
    EXPECT_EQ(pv->GetParam2(), 11);
    EXPECT_EQ(pv->GetParam3(), 12);
    EXPECT_EQ(TextOf(pv->GetBlockA(), 24), "entry-24");
    EXPECT_EQ(TextOf(pv->GetBlockB(), 64), "entry-64");
    EXPECT_FLOAT_EQ(box->GetParamValue(), 0.75f);
    // The block is compared in place and not freed, unlike the arrays above.
    EXPECT_EQ(BytesOf(box->GetParamBlock(), 8192), std::string(8192, '\x3C'));
}

// Before a load the numbers answer the status, -1, and the strings and lists null. As an unsigned
// 32-bit length -1 reads 0xFFFFFFFF, as a 16-bit count 0xFFFF, so a caller must check the status
// before using a count.
TEST_F(BoxReaderTest, NotLoadedObjectAnswersTheStatus)
{
    EXPECT_EQ(box->GetStatus(), -1);
    EXPECT_EQ(box->GetParam1(), -1);
    EXPECT_EQ(box->GetSDRAMTemplateDataLen(), 0xFFFFFFFFu);
    EXPECT_EQ(box->GetRegisterCount(), 0xFFFF);
    EXPECT_EQ(box->GetName(), nullptr);
    EXPECT_EQ(box->GetMCBName(), nullptr);
    EXPECT_EQ(box->GetTrailer(), nullptr);
    EXPECT_EQ(box->GetHUBList(), nullptr);
    EXPECT_EQ(box->GetRegisterTable(), nullptr);
    // The parameter block is the exception: its pointer is there without a load, so it cannot
    // serve as a sign that a file was read.
    EXPECT_NE(box->GetParamBlock(), nullptr);
    // Starts as some pointer other than null, so that the null checked below can only come from
    // the call.
    uint8_t* out = reinterpret_cast<uint8_t*>(this);
    EXPECT_EQ(box->GetValueOrBlock(&out), 0u);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(box->Load(dir.WidePath("missing.BDT").c_str()), -1);
}

TEST_F(BoxReaderTest, LoadEdgeCases)
{
    BdtFile longName = SampleBdt();
    longName.header.boxName = std::string(30, 'C');
    ASSERT_EQ(LoadBytes(BuildBdt(longName).bytes), 0);
    // Thirty letters come back as 23: a long name is cut and the file still loads.
    EXPECT_EQ(std::wstring(box->GetName()), std::wstring(23, L'C')) << "a 30-character name";

    BdtFile outlinePicture = SampleBdt();
    outlinePicture.outline = BdtShapeSection{false, 0, "outline-picture-bytes"};
    // The first member chooses the form: true for a plain value, false for a block of bytes. The
    // standby section takes the value form here, so IsValue turns true.
    outlinePicture.standby = BdtShapeSection{true, 0x00ABCDEF, ""};
    ASSERT_EQ(LoadBytes(BuildBdt(outlinePicture).bytes), 0) << "an outline block is skipped";
    EXPECT_TRUE(box->IsValue());
    uint8_t* value = nullptr;
    ASSERT_EQ(box->GetValueOrBlock(&value), 4u);
    // 0x00ABCDEF comes out low byte first: EF CD AB 00. The length 4 is passed to std::string
    // because the literal alone would end at the zero byte, after three bytes.
    EXPECT_EQ(BytesOf(value, 4), std::string("\xEF\xCD\xAB\x00", 4));
    delete[] value;

    BdtFile bare = SampleBdt();
    // An empty layout section gives two different answers: a HUB recordset without records, on
    // which MoveFirst fails, and no module layout list at all.
    bare.layout = BdtLayoutSection{};
    ASSERT_EQ(LoadBytes(BuildBdt(bare).bytes), 0);
    Released<IHUBListDataInterface> hubs(box->GetHUBList());
    ASSERT_TRUE(hubs) << "a HUB recordset also without HUB boards";
    EXPECT_FALSE(hubs->MoveFirst());
    EXPECT_EQ(box->GetModuleLayoutList(), nullptr);

    ASSERT_EQ(LoadBytes(BuildBdt(SampleBdt()).bytes), 0);
    // Fetched from one load and kept across the next, so the list must not depend on data that the
    // reader drops when it loads again.
    Released<IModuleLayoutDataInterface> layouts(box->GetModuleLayoutList());
    ASSERT_EQ(LoadBytes(BuildBdt(bare).bytes), 0) << "a second load drops the first";
    EXPECT_EQ(box->GetModuleLayoutList(), nullptr);
    ASSERT_TRUE(layouts) << "a list obtained before stays usable";
    EXPECT_EQ(TextOf(layouts->GetHeader(), 64), "{MODULE-ID}");
}

TEST_F(BoxReaderTest, RefusedFiles)
{
    const BuiltFile built = BuildBdt(SampleBdt());
    BdtFile zeroCount = SampleBdt();
    zeroCount.sdram.registerCount = 0;
    BdtFile emptyTemplate = SampleBdt();
    emptyTemplate.sdram.body.clear();
    BdtFile noSdram = SampleBdt();
    noSdram.sdram.present = false;
    BdtFile noParameters = SampleBdt();
    noParameters.parameter.present = false;
    // The marker cases change one byte of a whole file, some of them far into the marker, such as
    // offset 35 in the header's, so a reader that compared just the first letters would let them
    // pass.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"register count 0", BuildBdt(zeroCount).bytes},
        {"template length 0", BuildBdt(emptyTemplate).bytes},
        {"no SDRAM section", BuildBdt(noSdram).bytes},
        {"no parameter section", BuildBdt(noParameters).bytes},
        {"header marker", built.WithByte(built.At("header.marker") + 35, 'Z')},
        {"layout marker", built.WithByte(built.At("layout.marker"), 'Z')},
        {"outline marker", built.WithByte(built.At("outline.marker") + 1, 'Z')},
        {"standby marker", built.WithByte(built.At("standby.marker") + 20, 'Z')},
        {"socket marker", built.WithByte(built.At("socket.marker") + 2, 'Z')},
        {"SDRAM marker", built.WithByte(built.At("sdram.marker") + 3, 'Z')},
        {"parameter marker", built.WithByte(built.At("parameter.marker") + 30, 'Z')},
        {"shorter than its trailer", std::string(40, '\0')},
        {"empty file", std::string()},
    };
    const std::wstring good = dir.Write("good.BDT", built.bytes);
    for (const Case& c : cases) {
        // A good load comes first, so that the -1 and null answers below show that the refused
        // file cleared the earlier design.
        ASSERT_EQ(box->Load(good.c_str()), 0);
        EXPECT_EQ(LoadBytes(c.bytes), -1) << c.name;
        EXPECT_EQ(box->GetStatus(), -1) << c.name;
        EXPECT_EQ(box->GetName(), nullptr) << c.name;
        EXPECT_EQ(box->GetHUBList(), nullptr) << c.name;
        EXPECT_EQ(box->GetParam1(), -1) << c.name;
    }
}

TEST_F(BoxReaderTest, DamagedFilesFailCleanly)
{
    const BuiltFile built = BuildBdt(SampleBdt());
    struct Case {
        std::string name;
        std::string bytes;
    };
    std::vector<Case> cases;
    // A box file read front to back ends at the parameter block; a file cut before
    // that keeps no trailer of its own, so every cut below fails.
    const size_t end = built.At("parameter.marker") + 36 + 4 + 8192;
    // The step of 331 samples the cuts instead of trying each length. The parameter section alone
    // takes 36 + 4 + 8192 = 8232 bytes, so at least 24 cuts fall into it. Length 0 is the empty
    // file.
    for (size_t length = 0; length < end; length += 331)
        cases.push_back({"cut at byte " + std::to_string(length), built.CutAt(length)});
    // A count of 0xFFFF announces 65535 records that the file does not have; the load must end in
    // -1 and not in a partly filled design.
    for (const char* count : {"hubs.count", "lines.count", "moduleDesigns.count", "entries.count"})
        cases.push_back({std::string(count) + " 0xFFFF", built.WithU16(built.At(count), 0xFFFF)});
    cases.push_back({"template length past the end", built.WithU32(built.At("sdram.length"), 0x10000000u)});

    const std::wstring good = dir.Write("good.BDT", built.bytes);
    for (const Case& c : cases) {
        ASSERT_EQ(box->Load(good.c_str()), 0);
        EXPECT_EQ(LoadBytes(c.bytes), -1) << c.name;
        EXPECT_EQ(box->GetName(), nullptr) << c.name;
        EXPECT_EQ(box->GetModuleLayoutList(), nullptr) << c.name;
    }
}

}  // namespace
