// The physical-screen data plug-in read against files laid out by the test builder
// from the physical-screen designer's file table.

#include "DesignTestSupport.h"
#include "LEDValues.h"

#include "Morvessa/CMorvessaImpl.h"
#include "Morvessa/CParsePhysicsScreenData.h"
#include "Morvessa/PhysicsScreenFileReader.h"
#include "platform/Archive.h"
#include "support/CutUnderTheReader.h"
#include "support/DesignFiles/PdtBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace designfiles;

namespace {

// Readers are created inside the tests and not held here, because several tests release theirs
// early to see what survives.
class PhysicsScreenReaderTest : public ::testing::Test {
protected:
    // A reader whose trace lines are collected in `traces`.
    Released<morvessa::CParsePhysicsScreenData> NewReader()
    {
        // The callback keeps a pointer to the fixture, so a reader made here must not outlive the
        // test. Lines from several loads of one reader pile up in the same vector, as nothing
        // clears it in between.
        return Released<morvessa::CParsePhysicsScreenData>(
            new morvessa::CParsePhysicsScreenData([this](const std::string& text) { traces.push_back(text); }));
    }

    TempDir dir;
    std::vector<std::string> traces;
};

// Covers the header part of the file and the trace output; the two tests that follow go down into
// the box designs and the line boards of the same sample.
TEST_F(PhysicsScreenReaderTest, GoldenFileIsReadToTheExpectedRecords)
{
    const BuiltFile file = BuildPdt(SamplePdt());
    auto reader = NewReader();
    ASSERT_EQ(reader->Load(dir.Write("screen.PDT", file.bytes).c_str()), 0);
    EXPECT_EQ(reader->GetStatus(), 0);
    EXPECT_EQ(reader->GetMajorVersion(), 1);
    EXPECT_EQ(reader->GetMinorVersion(), 4);
    EXPECT_EQ(reader->GetBuildVersion(), 2);
    EXPECT_STREQ(reader->GetName(), L"Stage left");
    EXPECT_EQ(reader->GetParam1(), 1024);
    EXPECT_EQ(reader->GetParam2(), 512);
    EXPECT_EQ(TextOf(reader->GetTrailer(), 64), "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    EXPECT_STREQ(reader->GetMCBName(), L"TS802");
    EXPECT_EQ(reader->GetMCBParam1(), 2048);
    EXPECT_EQ(reader->GetMCBParam2(), 1152);
    EXPECT_EQ(reader->GetMCBParam3(), 2359296);
    EXPECT_EQ(reader->GetMCBParam4(), 24);
    EXPECT_EQ(reader->GetMCBSocketCount(), 2);

    // Header sockets: name first in the file.
    Released<IMCBSocketDataInterface> sockets(reader->GetMCBSocketData());
    // Asserted before use, because a list without entries is handed out as null. Otherwise the
    // recordset already stands on its first entry, so the getters can be read without MoveFirst.
    ASSERT_TRUE(sockets);
    EXPECT_STREQ(sockets->GetName(), L"RJ45-1");
    EXPECT_EQ(sockets->GetValue(), 1000u);
    ASSERT_TRUE(sockets->MoveNext());
    EXPECT_STREQ(sockets->GetName(), L"RJ45-2");
    EXPECT_EQ(sockets->GetValue(), 1001u);
    EXPECT_FALSE(sockets->MoveNext());

    // The second box design has no SDRAM template: one trace line, still loaded.
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], "boxiteminfo.ulSDRAMTemplateDataLen == 0 || NULL == boxiteminfo.pSDRAMTemplateData");
}

// Follows the first box design down to its deepest lists. Nearly every field of the sample has a
// number of its own, so a field taken from its neighbour's place shows up as a wrong value. Each
// list goes into a holder in a scope of its own and is let go before the next one is opened.
TEST_F(PhysicsScreenReaderTest, GoldenBoxDesignsCarryEveryField)
{
    auto reader = NewReader();
    ASSERT_EQ(reader->Load(dir.Write("screen.PDT", BuildPdt(SamplePdt()).bytes).c_str()), 0);
    Released<IBoxDesignDataListInterface> boxes(reader->GetBoxDesignDataList());
    ASSERT_TRUE(boxes);
    EXPECT_EQ(boxes->GetParam1(), 1001);
    EXPECT_EQ(boxes->GetParam2(), 1002);
    EXPECT_EQ(boxes->GetParam3(), 1003);
    // The length is read apart from the data, since the pointer alone does not tell how much may
    // be read. The array is the caller's to free.
    EXPECT_EQ(boxes->GetSDRAMTemplateDataLen(), 64u);
    ArrayHolder<uint8_t> sdram(boxes->GetSDRAMTemplateData());
    EXPECT_EQ(BytesOf(sdram.data, 64), std::string(64, '\x5A'));
    EXPECT_EQ(boxes->GetRegisterCount(), 8);
    ArrayHolder<uint32_t> table(boxes->GetRegisterTable());
    ASSERT_NE(table.data, nullptr);
    EXPECT_EQ(table.data[0], 1000u);
    // The table holds 1000 + index, so its last place, 1023, has to be 2023. Checking both ends
    // shows that the whole table was read and not just the eight registers of the count above.
    EXPECT_EQ(table.data[1023], 2023u);
    EXPECT_FLOAT_EQ(boxes->GetParamValue(), 2.5f);
    // This block is not put into a holder, unlike the SDRAM data and the register table: the
    // pointer is only borrowed from the list.
    EXPECT_EQ(BytesOf(boxes->GetParamBlock(), 8192), std::string(8192, '\x12'));
    EXPECT_STREQ(boxes->GetMCBName(), L"MCB-1");
    EXPECT_EQ(boxes->GetMCBParam1(), 512);
    EXPECT_EQ(boxes->GetMCBParam2(), 256);
    EXPECT_EQ(boxes->GetMCBParam3(), 131072);
    EXPECT_EQ(boxes->GetMCBParam4(), 24);
    EXPECT_EQ(boxes->GetMCBSocketCount(), 2);
    {
        // Inside a box design the value comes first in the file.
        Released<IMCBSocketDataInterface> sockets(boxes->GetMCBSocketData());
        ASSERT_TRUE(sockets);
        EXPECT_STREQ(sockets->GetName(), L"RJ45");
        EXPECT_EQ(sockets->GetValue(), 101u);
    }
    EXPECT_EQ(boxes->GetParam4(), 41);
    EXPECT_EQ(boxes->GetParam8(), 45);
    EXPECT_STREQ(boxes->GetName(), L"Box1");
    // IsValue tells which of two meanings the next call has. False means a block: the call returns
    // its length and passes the array out through the pointer.
    EXPECT_FALSE(boxes->IsValue());
    uint8_t* block = nullptr;
    EXPECT_EQ(boxes->GetValueOrBlock(&block), 7u);
    EXPECT_EQ(BytesOf(block, 7), "standby");
    // The block now belongs to the caller and came from new[], so it needs delete[]. The extra
    // data below follows the same pattern.
    delete[] block;
    EXPECT_EQ(boxes->GetParam9(), 212);
    EXPECT_EQ(boxes->GetParam14(), 232);
    uint8_t* extra = nullptr;
    EXPECT_EQ(boxes->GetExtraData(&extra), 12u);
    EXPECT_EQ(BytesOf(extra, 12), "socket-block");
    delete[] extra;
    EXPECT_EQ(TextOf(boxes->GetTrailer(), 64), "{BOX-IDENTITY-1}");
    {
        Released<IBoxModuleByPointVerifyInterface> pv(boxes->GetPointVerifyList());
        ASSERT_TRUE(pv);
        EXPECT_EQ(pv->GetParam1(), 1024);  // the third number of the file entry
        EXPECT_EQ(pv->GetParam2(), 1092);
        EXPECT_EQ(pv->GetParam3(), 1096);
        // Fixed-size fields of 24 and 64 bytes. The size passed along is the upper limit for
        // reading, so a text that fills its field without a closing zero would still be read
        // within bounds.
        EXPECT_EQ(TextOf(pv->GetBlockA(), 24), "key24");
        EXPECT_EQ(TextOf(pv->GetBlockB(), 64), "text64");
    }
    {
        Released<IHUBListDataInterface> hubs(boxes->GetHUBList());
        ASSERT_TRUE(hubs);
        EXPECT_EQ(hubs->GetPlnnCount(), 2);
        EXPECT_EQ(hubs->GetParam1(), 32);
        EXPECT_EQ(hubs->GetParam2(), 36);
        EXPECT_EQ(hubs->GetParam3(), 40);
        Released<IPlnnListDataInterface> pins(hubs->GetPlnnList());
        ASSERT_TRUE(pins);
        EXPECT_EQ(pins->GetParam1(), 0x12);
        EXPECT_EQ(pins->GetParam2(), 0x34);
        EXPECT_EQ(pins->GetParam3(), 0x56);
        Released<IModuleDataInterface> modules(hubs->GetModuleList());
        ASSERT_TRUE(modules);
        EXPECT_STREQ(modules->GetName(), L"M16x8");
        EXPECT_EQ(modules->GetParam1(), 16);
        EXPECT_EQ(modules->GetParam4(), 8);
        EXPECT_EQ(modules->GetParam5(), 36);
        EXPECT_EQ(modules->GetByteCount(), 3);
        ArrayHolder<uint8_t> bytes(modules->GetBytes());
        EXPECT_EQ(BytesOf(bytes.data, 3), std::string("\x01\x02\x03", 3));
        EXPECT_EQ(modules->GetParam6(), 72);
        EXPECT_EQ(modules->GetParam7(), 76);
        EXPECT_EQ(modules->GetParam8(), 80);
        EXPECT_EQ(modules->GetParam11(), 83);
        EXPECT_EQ(modules->GetParam12(), 88);
        EXPECT_EQ(modules->GetParam13(), 92);
        EXPECT_EQ(modules->GetParam14(), 96);
        EXPECT_EQ(modules->GetParam15(), 100);
        EXPECT_EQ(modules->GetParam16(), 104);
        EXPECT_EQ(modules->GetParam20(), 108);
        EXPECT_STREQ(modules->GetText1(), L"T116");
        EXPECT_EQ(modules->GetParam21(), 144);
        EXPECT_STREQ(modules->GetText2(), L"T148");
        // The count is asserted, not just expected, because the lines below index into the array.
        // The last word, 0xFFFF, also shows that the words are served unsigned.
        ASSERT_EQ(modules->GetWordCount(), 3);
        ArrayHolder<uint16_t> words(modules->GetWords());
        ASSERT_NE(words.data, nullptr);
        EXPECT_EQ(words.data[0], 0x1111);
        EXPECT_EQ(words.data[1], 0x2222);
        EXPECT_EQ(words.data[2], 0xFFFF);
        EXPECT_EQ(modules->GetParam22(), 208);
        EXPECT_EQ(modules->GetParam24(), 210);
        EXPECT_EQ(TextOf(modules->GetExtra(), 64), "{module-identity}");
    }
    {
        Released<IModuleLayoutDataInterface> layouts(boxes->GetModuleLayoutList());
        ASSERT_TRUE(layouts);
        EXPECT_EQ(TextOf(layouts->GetHeader(), 64), "layout-name");
        Released<IExecPointDataRecordset> points(layouts->GetExecPointList());
        ASSERT_TRUE(points);
        EXPECT_EQ(points->GetParam1(), 1);
        EXPECT_EQ(points->GetParam4(), 4);
        EXPECT_EQ(points->GetParam9(), 9);
        Released<ILayoutDataRecordset> entries(layouts->GetLayoutList());
        ASSERT_TRUE(entries);
        EXPECT_EQ(entries->GetParam3(), 3);
        EXPECT_EQ(entries->GetParam4(), 4);
        EXPECT_EQ(entries->GetParam5(), 1);
        Released<ILEDDataRecordset> leds(entries->GetLEDList());
        ASSERT_TRUE(leds);
        EXPECT_EQ(leds->GetParam1(), 1);
        EXPECT_EQ(leds->GetParam11(), 11);
        EXPECT_EQ(leds->GetParam12(), 1);
        EXPECT_EQ(leds->GetParam14(), 1);
        EXPECT_EQ(leds->GetParam15(), 15);
        Released<IBitmapDataRecordset> bitmaps(layouts->GetBitmapList());
        ASSERT_TRUE(bitmaps);
        EXPECT_EQ(bitmaps->GetParam1(), 1);
        EXPECT_EQ(bitmaps->GetDataLength(), 3u);
        ArrayHolder<uint8_t> data(bitmaps->GetData());
        EXPECT_EQ(BytesOf(data.data, 3), "IMG");
        EXPECT_STREQ(bitmaps->GetName(), L"lamp.bmp");
        Released<IBitmapDataRecordset> b(layouts->GetBitmapB());
        ASSERT_TRUE(b);
        EXPECT_EQ(b->GetParam2(), 6);
        EXPECT_STREQ(b->GetName(), L"b.bmp");
        // A picture may have a name and no bytes; the recordset exists all the same, with length
        // 0.
        EXPECT_EQ(b->GetDataLength(), 0u);
    }
    // The second design is the one that caused the trace line in the test above: without a
    // template its length is 0 and its data pointer null.
    ASSERT_TRUE(boxes->MoveNext());
    EXPECT_EQ(boxes->GetSDRAMTemplateDataLen(), 0u);
    EXPECT_EQ(boxes->GetSDRAMTemplateData(), nullptr);
    EXPECT_FALSE(boxes->MoveNext());
}

// Goes down the other branch of the file: line board, logic screen, boxes with their module
// positions, and lines. The second board and the second box stand for the sparse case, where lists
// are absent.
TEST_F(PhysicsScreenReaderTest, GoldenLineBoardsLeadToLogicScreensAndBoxes)
{
    auto reader = NewReader();
    ASSERT_EQ(reader->Load(dir.Write("screen.PDT", BuildPdt(SamplePdt()).bytes).c_str()), 0);
    Released<ILineboradDataInterface> boards(reader->GetLineboardData());
    ASSERT_TRUE(boards);
    EXPECT_EQ(boards->GetParam1(), 1);
    EXPECT_EQ(boards->GetParam2(), 0);
    EXPECT_EQ(boards->GetParam3(), 4);
    EXPECT_EQ(boards->GetParam4(), 92);
    EXPECT_EQ(boards->GetParam5(), 96);
    ASSERT_EQ(boards->GetWordCount(), 3);
    ArrayHolder<uint16_t> words(boards->GetWords());
    ASSERT_NE(words.data, nullptr);
    EXPECT_EQ(words.data[2], 0xFFFF);
    {
        Released<IPhysicsScreenValidPixelInterface> pixels(boards->GetValidPixelList());
        ASSERT_TRUE(pixels);
        EXPECT_EQ(pixels->GetParam1(), 1);
        EXPECT_EQ(pixels->GetParam2(), 2);
        EXPECT_EQ(pixels->GetParam3(), 3);
        EXPECT_EQ(pixels->GetParam4(), 4);
    }
    {
        Released<ILogicScreenDataInterface> screens(boards->GetLogicScreenList());
        ASSERT_TRUE(screens);
        EXPECT_EQ(screens->GetX(), 100);
        EXPECT_EQ(screens->GetY(), 50);
        EXPECT_EQ(screens->GetParam7(), 1);  // 65537: the low 16 bits
        // Served whole, while the value before it is cut to 16 bits: 65537 is 0x10001, of which 1
        // remains.
        EXPECT_EQ(screens->GetParam8(), 256);
        EXPECT_EQ(screens->GetParam9(), 1);
        EXPECT_EQ(screens->GetParam10(), 1);
        EXPECT_EQ(screens->GetParam12(), 3);
        EXPECT_EQ(screens->GetParam13(), 13);
        EXPECT_EQ(screens->GetParam14(), 14);
        EXPECT_EQ(screens->GetParam19(), 19);
        EXPECT_EQ(screens->GetParam22(), 22);
        EXPECT_EQ(screens->GetParam23(), 23);
        EXPECT_EQ(screens->GetParam25(), 25);
        EXPECT_STREQ(screens->GetName(), L"Large 1");
        EXPECT_STREQ(screens->GetMCBName(), L"RCV-A");
        EXPECT_EQ(screens->GetMCBParam3(), 32768);
        EXPECT_EQ(screens->GetMCBSocketCount(), 1);
        Released<IMCBSocketDataInterface> sockets(screens->GetMCBSocketData());
        ASSERT_TRUE(sockets);
        EXPECT_STREQ(sockets->GetName(), L"P1");
        EXPECT_EQ(sockets->GetValue(), 77u);
        EXPECT_EQ(TextOf(screens->GetBlock(), 64), "{LARGE-1}");

        Released<ILogicLargeScreenBoxDataListInterface> boxes(screens->GetBoxDataList());
        ASSERT_TRUE(boxes);
        EXPECT_STREQ(boxes->GetName(), L"BoxA");
        EXPECT_EQ(boxes->GetParam1(), 1);
        EXPECT_EQ(boxes->GetParam3(), 2);
        EXPECT_EQ(boxes->GetWidth(), 128);
        EXPECT_EQ(boxes->GetParam4(), 11);
        EXPECT_EQ(boxes->GetParam7(), 14);
        // The same text as the trailer of the first box design in the test above.
        EXPECT_EQ(TextOf(boxes->GetBlock(), 64), "{BOX-IDENTITY-1}");
        {
            Released<IModulePosDataInterface> positions(boxes->GetModulePosList());
            ASSERT_TRUE(positions);
            EXPECT_EQ(positions->GetParam5(), 7);
            EXPECT_EQ(positions->GetParam1(), 1);
            EXPECT_EQ(positions->GetParam4(), 4);
            ASSERT_TRUE(positions->MoveNext());
            EXPECT_EQ(positions->GetParam5(), 8);
        }
        ASSERT_TRUE(boxes->MoveNext());
        EXPECT_STREQ(boxes->GetName(), L"BoxB");
        EXPECT_EQ(boxes->GetX(), 128);
        // A box without module positions gives null and not an empty recordset, so the result has
        // to be checked before any cursor call. The second board further down does the same for
        // its words, its valid pixels and its screen's lines.
        EXPECT_EQ(boxes->GetModulePosList(), nullptr);

        Released<ILogicLargeScreenLineListInterface> lines(screens->GetLineList());
        ASSERT_TRUE(lines);
        ASSERT_EQ(lines->GetPointCount(), 2);
        ArrayHolder<PointRecord> points(lines->GetPoints());
        ASSERT_NE(points.data, nullptr);
        // Both coordinates can be held exactly in binary, so reading them as doubles loses
        // nothing. The negative one shows that the sign survives.
        EXPECT_DOUBLE_EQ(points.data[1].dX, 3.25);
        EXPECT_DOUBLE_EQ(points.data[1].dY, -4.0);
        EXPECT_EQ(lines->GetParam1(), 2);
        EXPECT_EQ(lines->GetParam2(), 1);
        EXPECT_EQ(lines->GetParam3(), 1);
        EXPECT_EQ(lines->GetParam4(), 2);
        EXPECT_EQ(lines->GetParam5(), 2);
    }
    ASSERT_TRUE(boards->MoveNext());
    EXPECT_EQ(boards->GetWords(), nullptr);
    EXPECT_EQ(boards->GetValidPixelList(), nullptr);
    Released<ILogicScreenDataInterface> second(boards->GetLogicScreenList());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetY(), 600);
    EXPECT_EQ(second->GetLineList(), nullptr);
    EXPECT_FALSE(boards->MoveNext());
}

// Lists handed out earlier must not depend on the reader. After the reader's release the test
// still opens a nested list and fetches an array, so the data below a list has to stay alive as
// well, not just the list object.
TEST_F(PhysicsScreenReaderTest, ListsStayValidAfterTheReaderIsReleased)
{
    // The callback captures nothing, and the plain pointer lets the test choose the moment of
    // release, which a holder would put off to the end.
    auto* reader = new morvessa::CParsePhysicsScreenData([](const std::string&) {});
    ASSERT_EQ(reader->Load(dir.Write("screen.PDT", BuildPdt(SamplePdt()).bytes).c_str()), 0);
    Released<ILineboradDataInterface> boards(reader->GetLineboardData());
    Released<IBoxDesignDataListInterface> boxes(reader->GetBoxDesignDataList());
    reader->Release();
    ASSERT_TRUE(boards);
    Released<ILogicScreenDataInterface> screens(boards->GetLogicScreenList());
    ASSERT_TRUE(screens);
    EXPECT_STREQ(screens->GetName(), L"Large 1");
    ArrayHolder<uint8_t> sdram(boxes->GetSDRAMTemplateData());
    EXPECT_EQ(BytesOf(sdram.data, 64), std::string(64, '\x5A'));
}

// The entries of a layout keep their LEDs apart: each entry lists its own, in file
// order, also around entries with none (in the middle, or before the first LED of
// the layout), and they outlive the reader.
TEST_F(PhysicsScreenReaderTest, EachLayoutEntryListsItsOwnLEDs)
{
    // Outermost the cases, then the entries of one layout, then the first value of each LED in
    // that entry. The second case begins with two empty entries, so the first LED of the layout
    // belongs to the third entry.
    const std::vector<std::vector<std::vector<int16_t>>> cases = {
        {{11, 12}, {}, {31, 32, 33}, {41}},
        {{}, {}, {31, 32}, {}, {51, 52, 53}},
    };
    for (const std::vector<std::vector<int16_t>>& wanted : cases) {
        SCOPED_TRACE(testing::Message() << "entries: " << wanted.size());
        PdtFile file = SamplePdt();
        ScreenLayout& layout = file.boxDesigns.front().layouts.front();
        layout.groups.clear();
        // One flat list over all entries, in file order. It shows an LED that was lost or moved
        // even where the grouping alone looks right.
        std::vector<int32_t> wantedLasts;
        for (const std::vector<int16_t>& firsts : wanted) {
            Group group{7, 8, 9, 10, true, false, {}};
            for (const int16_t first : firsts) {
                GroupEntry entry;
                entry.values[0] = static_cast<uint16_t>(first);
                // The second mark of the same LED is derived from the first, for example 11 and
                // 1100. They sit at the two ends of the record, so a read that slips by a few
                // bytes cannot match both.
                entry.last = first * 100;
                wantedLasts.push_back(entry.last);
                group.entries.push_back(entry);
            }
            layout.groups.push_back(group);
        }
        auto* reader = new morvessa::CParsePhysicsScreenData([](const std::string&) {});
        ASSERT_EQ(reader->Load(dir.Write("leds.PDT", BuildPdt(file).bytes).c_str()), 0);
        std::vector<std::vector<int16_t>> read;
        std::vector<int32_t> lasts;
        ILEDDataRecordset* kept = nullptr;  // the first LEDs' recordset, kept beyond everything else
        {
            Released<IBoxDesignDataListInterface> boxes(reader->GetBoxDesignDataList());
            // Released as soon as the box designs are in hand; all further steps run without the
            // reader.
            reader->Release();
            ASSERT_TRUE(boxes);
            Released<IModuleLayoutDataInterface> layouts(boxes->GetModuleLayoutList());
            ASSERT_TRUE(layouts);
            Released<ILayoutDataRecordset> entries(layouts->GetLayoutList());
            ASSERT_TRUE(entries);
            // A do loop because the recordset starts on its first entry, and calling MoveNext
            // first would skip it. It is safe to enter since both cases have at least one entry.
            do {
                // Appended before anything is checked, so read.size() - 1 is the number of the
                // current entry from here on. An entry without LEDs leaves its vector empty, as in
                // the wanted list.
                std::vector<int16_t>& firsts = read.emplace_back();
                ILEDDataRecordset* leds = entries->GetLEDList();
                EXPECT_EQ(leds == nullptr, wanted[read.size() - 1].empty()) << "entry " << read.size() - 1;
                for (bool on = leds != nullptr; on; on = leds->MoveNext()) {
                    firsts.push_back(leds->GetParam1());
                    lasts.push_back(leds->GetParam15());
                }
                // Asks a second time on purpose: `leds` has been walked to its end by now, and the
                // new recordset still has to start at the first LED. It carries a reference of its
                // own, so releasing `leds` does not touch it.
                if (leds != nullptr && kept == nullptr)
                    kept = entries->GetLEDList();
                if (leds != nullptr)
                    leds->Release();
            } while (entries->MoveNext());
        }
        EXPECT_EQ(read, wanted);
        EXPECT_EQ(lasts, wantedLasts);
        // By now the box designs, layouts and entries are all released. Taking `kept` into a
        // holder here also ensures its release when a later assertion ends the test.
        Released<ILEDDataRecordset> first(kept);
        ASSERT_TRUE(first);
        // The search result can be used directly because both cases contain an entry with LEDs; a
        // case made only of empty ones would leave nothing to point at.
        const std::vector<int16_t>& firstLEDs =
            *std::find_if(wanted.begin(), wanted.end(), [](const auto& leds) { return !leds.empty(); });
        for (size_t i = 0; i < firstLEDs.size(); ++i) {
            EXPECT_EQ(first->GetParam1(), firstLEDs[i]);
            // MoveNext must be true up to the last LED and false there. With {11, 12} that is true
            // for i = 0 and false for i = 1.
            EXPECT_EQ(first->MoveNext(), i + 1 < firstLEDs.size());
        }
    }
}

// Every field of an LED and of an execution point comes from its own place in the
// record: distinct values (negative ones among them) in every field, and flag bytes
// that are neither 0 nor 1, which are served as 1.
TEST_F(PhysicsScreenReaderTest, LEDsAndExecutionPointsCarryEveryFieldFromItsPlace)
{
    PdtFile file = SamplePdt();
    ScreenLayout& layout = file.boxDesigns.front().layouts.front();
    // Negative numbers change places between the two points, and the 32-bit field is once far
    // below zero and once at its maximum. A field cut to 16 bits or read unsigned would differ in
    // at least one of them.
    layout.placements = {Placement{{-101, 102, 103}, -0x12345678, {105, 106, -107, 108, 109}},
                         Placement{{201, 202, 203}, 0x7FFFFFFF, {205, 206, 207, 208, -209}}};
    GroupEntry led;
    for (size_t i = 0; i < led.values.size(); ++i)
        led.values[i] = static_cast<uint16_t>(0x7101 + i);
    // Stored as 0xFFFB and expected back as -5, which shows that the values are served signed.
    led.values[4] = static_cast<uint16_t>(-5);
    led.flags = {true, true, true};
    led.last = -123456789;
    GroupEntry plain;
    // The second LED is deliberately dull: all nines and no flags. It gives the 0 side of the
    // flags and shows that nothing of the first LED is carried over.
    plain.values.fill(9);
    plain.last = 77;
    layout.groups = {Group{1, 2, 3, 4, true, false, {led, plain}}};
    std::string bytes = BuildPdt(file).bytes;
    // The first LED's flags, just behind its eleven values, become 2, 0x80 and 0xFF.
    std::string values;
    // Rebuilds the 22 bytes of the eleven values as they lie in the file, low byte first: 0x7101
    // becomes 01 71. They serve as a search pattern, because the builder is not asked for a named
    // position here.
    for (const uint16_t v : led.values)
        values += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    const size_t at = bytes.find(values);
    ASSERT_NE(at, std::string::npos);
    // The pattern must occur just once. With a second match the patch below might hit other data,
    // and the test would then say nothing about the flags.
    ASSERT_EQ(bytes.find(values, at + 1), std::string::npos);
    // Eleven values of two bytes each put the first flag at offset 22. The bytes are changed in
    // the finished file because the builder's flags are plain true or false.
    bytes[at + 22] = '\x02';
    bytes[at + 23] = '\x80';
    bytes[at + 24] = '\xFF';

    auto reader = NewReader();
    ASSERT_EQ(reader->Load(dir.Write("fields.PDT", bytes).c_str()), 0);
    Released<IBoxDesignDataListInterface> boxes(reader->GetBoxDesignDataList());
    ASSERT_TRUE(boxes);
    Released<IModuleLayoutDataInterface> layouts(boxes->GetModuleLayoutList());
    ASSERT_TRUE(layouts);

    Released<IExecPointDataRecordset> points(layouts->GetExecPointList());
    ASSERT_TRUE(points);
    // Reads whatever row the cursor is on, so the same lambda serves again after MoveNext.
    // Widening everything to 32 bits lets one vector hold the fields of both widths.
    const auto pointFields = [&points] {
        return std::vector<int32_t>{points->GetParam1(), points->GetParam2(), points->GetParam3(),
                                    points->GetParam4(), points->GetParam5(), points->GetParam6(),
                                    points->GetParam7(), points->GetParam8(), points->GetParam9()};
    };
    EXPECT_EQ(pointFields(), (std::vector<int32_t>{-101, 102, 103, -0x12345678, 105, 106, -107, 108, 109}));
    ASSERT_TRUE(points->MoveNext());
    EXPECT_EQ(pointFields(), (std::vector<int32_t>{201, 202, 203, 0x7FFFFFFF, 205, 206, 207, 208, -209}));
    EXPECT_FALSE(points->MoveNext());

    Released<ILayoutDataRecordset> entries(layouts->GetLayoutList());
    ASSERT_TRUE(entries);
    Released<ILEDDataRecordset> leds(entries->GetLEDList());
    ASSERT_TRUE(leds);
    // GetParam13 is not in this list; the second flag is checked in the next test, on the record
    // itself.
    const auto ledFields = [&leds] {
        return std::vector<int32_t>{leds->GetParam1(),  leds->GetParam2(),  leds->GetParam3(),  leds->GetParam4(),
                                    leds->GetParam5(),  leds->GetParam6(),  leds->GetParam7(),  leds->GetParam8(),
                                    leds->GetParam9(),  leds->GetParam10(), leds->GetParam11(), leds->GetParam12(),
                                    leds->GetParam14(), leds->GetParam15()};
    };
    EXPECT_EQ(ledFields(), (std::vector<int32_t>{0x7101, 0x7102, 0x7103, 0x7104, -5, 0x7106, 0x7107, 0x7108,
                                                 0x7109, 0x710A, 0x710B, 1, 1, -123456789}));
    ASSERT_TRUE(leds->MoveNext());
    EXPECT_EQ(ledFields(), (std::vector<int32_t>{9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 0, 0, 77}));
    EXPECT_FALSE(leds->MoveNext());
}

// A whole layout of LEDs read as the file lays them out, field by field: hundreds of
// entries of 0 to 5 LEDs with values over the whole 16- and 32-bit ranges and flag
// bytes of every kind (0, 1 and others, served as 1), behind a template larger than
// the streamed window, so that the records lie across its refills.
TEST_F(PhysicsScreenReaderTest, EveryLEDOfALargeLayoutIsReadFieldByField)
{
    PdtFile file = SamplePdt();
    ScreenBoxDesign& design = file.boxDesigns.front();
    // A template of 300 KiB pushes the layout beyond the first 256 KiB of the file; an assertion
    // below makes sure that it really lies there.
    design = SampleBoxDesign(0, 300 * 1024);
    ScreenLayout& layout = design.layouts.front();
    layout.groups.clear();
    // A fixed seed gives the same values on every run, so a failure can be repeated. The
    // arithmetic is unsigned and may wrap. The shift drops the lowest bits, which follow short
    // cycles in this kind of generator.
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    // The LED count runs 0 to 5 over and over. 900 entries give 150 rounds of 15 LEDs, 2250 in
    // all. At 15 bytes per entry and 29 per LED the layout takes 78750 bytes.
    for (int g = 0; g < 900; ++g) {
        Group group{0x13572468 + g, -g, static_cast<uint16_t>(g), 4, g % 2 == 0, false, {}};
        for (int e = 0, count = g % 6; e < count; ++e) {
            GroupEntry led;
            for (uint16_t& v : led.values)
                v = static_cast<uint16_t>(next());
            // next() yields 24 bits at most, so on its own it would never be negative as a 32-bit
            // number. Multiplying by a large odd constant spreads it over the full range.
            led.last = static_cast<int32_t>(next() * 2654435761u);
            group.entries.push_back(led);
        }
        layout.groups.push_back(group);
    }
    std::string bytes = BuildPdt(file).bytes;

    // Every LED's three flag bytes overwritten, entry by entry from the first one
    // (15 bytes each: two 32-bit and two 16-bit values, one flag, the LED count).
    const unsigned char kFlagBytes[] = {0, 1, 2, 0x80, 0xFF, 0x7F, 0x10, 0, 0, 1};
    std::vector<std::array<uint8_t, 3>> flags;
    // Same value as the first group's first field. Its four bytes are taken in the machine's own
    // order, which matches the file on a little-endian machine. A change to the number in the loop
    // above has to be made here too, or the search finds nothing.
    int32_t first = 0x13572468;
    std::string header(reinterpret_cast<const char*>(&first), 4);
    size_t at = bytes.find(header);
    ASSERT_NE(at, std::string::npos);
    ASSERT_GT(at, size_t{256 * 1024}) << "the layout lies behind the first window";
    for (const Group& group : layout.groups) {
        at += 15;
        // 29 bytes per LED: 22 for the eleven values, 3 for the flags and 4 for the last value.
        // After the inner loop `at` stands on the next entry, also when the entry had no LEDs and
        // the 15-byte head was all of it.
        for (size_t e = 0; e < group.entries.size(); ++e, at += 29) {
            std::array<uint8_t, 3>& f = flags.emplace_back();
            for (size_t k = 0; k < 3; ++k) {
                // The vector has already grown when the index is formed, so the first LED counts
                // as 1. Its flags take places 1, 4 and 7 of the table: 1, 0xFF and 0. The step of
                // 3 gives the three flags of an LED different places.
                f[k] = kFlagBytes[(flags.size() + k * 3) % std::size(kFlagBytes)];
                bytes[at + 22 + k] = static_cast<char>(f[k]);
            }
        }
    }

    const std::wstring path = dir.Write("large-layout.PDT", bytes);
    // The path is narrowed character by character, which keeps plain ASCII names intact. The
    // streamed archive is opened here directly, since the test wants the records and not the
    // recordsets.
    std::optional<platform::CArchive> archive =
        platform::CArchive::StreamFile(std::filesystem::path(std::string(path.begin(), path.end())));
    ASSERT_TRUE(archive);
    morvessa::PhysicsScreenContent content;
    // Reads without the interface objects, so every field can be compared, the second flag
    // included. The empty last argument means that trace lines go nowhere.
    ASSERT_TRUE(morvessa::PhysicsScreenFileReader::Read(*archive, content, {}));
    const std::vector<design::LayoutRecord>& read = content.boxDesigns->front().lstModuleLayouts.front().lstLayouts;
    ASSERT_EQ(read.size(), layout.groups.size());
    // Counts LEDs across all entries, because `flags` is one flat list while the records are
    // grouped.
    size_t n = 0;
    for (size_t g = 0; g < read.size(); ++g) {
        const Group& group = layout.groups[g];
        EXPECT_EQ(read[g].lParam1, group.first);
        EXPECT_EQ(read[g].byParam5, group.flag1 ? 1 : 0);
        // Must stop the test on a difference: the loop below indexes the record's LEDs by the
        // wanted count.
        ASSERT_EQ(read[g].lstLEDs.size(), group.entries.size()) << "entry " << g;
        for (size_t e = 0; e < group.entries.size(); ++e, ++n) {
            SCOPED_TRACE(testing::Message() << "entry " << g << ", LED " << e);
            const GroupEntry& want = group.entries[e];
            const design::LEDRecord& led = read[g].lstLEDs[e];
            EXPECT_EQ(ValuesOf(led), ValuesOf(want));
            // Compares with what was patched into the bytes and not with the builder's flags. Any
            // byte other than 0 has to arrive as 1, so 0x80 gives 1 and 0 stays 0.
            EXPECT_EQ((std::array<int, 3>{led.byParam12, led.byParam13, led.byParam14}),
                      (std::array<int, 3>{flags[n][0] != 0, flags[n][1] != 0, flags[n][2] != 0}));
            EXPECT_EQ(led.lParam15, want.last);
        }
    }
    // Makes sure that the comparison reached every patched LED and did not pass by looking at too
    // few.
    EXPECT_EQ(n, flags.size());
}

TEST_F(PhysicsScreenReaderTest, LoadEdgeCases)
{
    PdtFile empty;
    empty.screenName = "Empty";
    const std::string good = BuildPdt(SamplePdt()).bytes;

    auto reader = NewReader();
    ASSERT_EQ(reader->Load(dir.Write("good.PDT", good).c_str()), 0);
    // A null path and a file that cannot be opened return the same -1 but leave different states.
    // Null is turned away before anything is touched, so status and lists of the good load remain.
    // The failed open further down sets the status to -1 and drops the lists.
    EXPECT_EQ(reader->Load(nullptr), -1) << "null path";
    EXPECT_EQ(reader->GetStatus(), 0) << "a null path leaves the earlier load";
    EXPECT_NE(Released<IBoxDesignDataListInterface>(reader->GetBoxDesignDataList()).get(), nullptr);

    EXPECT_EQ(reader->Load(dir.WidePath("missing.PDT").c_str()), -1) << "file cannot be opened";
    EXPECT_EQ(reader->GetStatus(), -1);
    EXPECT_EQ(reader->GetBoxDesignDataList(), nullptr);

    // A file without designs or boards is valid. Its status is 0 while all three lists are null,
    // so null alone does not tell an empty file from a failed load.
    ASSERT_EQ(reader->Load(dir.Write("empty.PDT", BuildPdt(empty).bytes).c_str()), 0) << "no designs, no boards";
    EXPECT_EQ(reader->GetBoxDesignDataList(), nullptr);
    EXPECT_EQ(reader->GetLineboardData(), nullptr);
    EXPECT_EQ(reader->GetMCBSocketData(), nullptr);

    std::string otherLead = good;
    otherLead.replace(0, 4, "ABCD");
    EXPECT_EQ(reader->Load(dir.Write("lead.PDT", otherLead).c_str()), 0) << "the lead bytes are not checked";

    const BuiltFile built = BuildPdt(SamplePdt());
    const size_t trailer = built.At("trailer");
    ASSERT_EQ(reader->Load(dir.Write("cut-trailer.PDT", built.CutAt(trailer + 10)).c_str()), 0)
        << "a file that ends inside the trailer loads";
    // The ten bytes that were left, from the brace to the first dash. The rest of the 64-byte
    // field is zero, as its last byte shows, so the text ends properly and nothing of the earlier
    // trailer shines through.
    EXPECT_EQ(TextOf(reader->GetTrailer(), 64), "{6F9619FF-");
    EXPECT_EQ(reader->GetTrailer()[63], '\0');
}

// Another program cuts the file short while it is read, after the archive checked its
// size: the trailer's last bytes, on the file's last page, then read as zeros, which
// the trailer would take as they come. The load is refused, not ended by a fault.
TEST_F(PhysicsScreenReaderTest, AFileCutShortUnderTheReaderIsRefused)
{
    PdtFile file = SamplePdt();
    const size_t plain = BuildPdt(file).bytes.size();
    // The file is built once to learn its size, then the screen name is padded so that just two
    // bytes lie on the last 4096-byte page. Cutting those two off later takes that whole page away
    // from the file.
    file.screenName += std::string(support::PaddingForLastPage(plain, 2), 'n');
    const BuiltFile built = BuildPdt(file);
    ASSERT_EQ(built.bytes.size() % 4096, 2u);
    ASSERT_LT(built.At("trailer"), built.bytes.size() - 2) << "the cut lies inside the trailer";
    const std::wstring path = dir.Write("cut-under-the-reader.PDT", built.bytes);
    auto reader = NewReader();
    // Without this check a refusal below could also come from the padded name and not from the
    // cut.
    ASSERT_EQ(reader->Load(path.c_str()), 0) << "the whole file loads";

    std::optional<platform::CArchive> archive =
        support::StreamedThenCut(std::filesystem::path(std::string(path.begin(), path.end())), built.bytes.size() - 2);
    ASSERT_TRUE(archive);
    // The archive was opened while the file was whole, so it is handed in directly; Load with the
    // path would open the shortened file and see its new size.
    EXPECT_EQ(reader->LoadFromArchive(*archive), -1);
    EXPECT_EQ(reader->GetBoxDesignDataList(), nullptr) << "nothing of the cut file is kept";
}

// A refused file does not wipe the simple fields. They keep what was read before the marker that
// failed: the version numbers for the header marker, and also the screen name and the board name
// for the body marker. The lists are null, so a filled-in name is no sign of success; the status
// is.
TEST_F(PhysicsScreenReaderTest, MarkerMismatchKeepsTheFieldsReadBeforeIt)
{
    const BuiltFile built = BuildPdt(SamplePdt());
    auto reader = NewReader();
    const size_t header = built.At("header.marker");
    // Changes the last of the marker's 36 bytes, so a comparison that stops early would accept it.
    EXPECT_EQ(reader->Load(dir.Write("h.PDT", built.WithByte(header + 35, '5')).c_str()), -1);
    EXPECT_EQ(reader->GetStatus(), -1);
    EXPECT_EQ(reader->GetMajorVersion(), 1);
    EXPECT_EQ(reader->GetBuildVersion(), 2);
    EXPECT_STREQ(reader->GetMCBName(), L"");

    const size_t body = built.At("body.marker");
    // Changes the first byte this time. The names checked below come from this second load, as the
    // one before left the board name empty.
    EXPECT_EQ(reader->Load(dir.Write("b.PDT", built.WithByte(body, 'X')).c_str()), -1);
    EXPECT_STREQ(reader->GetName(), L"Stage left");
    EXPECT_STREQ(reader->GetMCBName(), L"TS802");
    EXPECT_EQ(reader->GetBoxDesignDataList(), nullptr);
}

TEST_F(PhysicsScreenReaderTest, SecondLoadReplacesTheFirst)
{
    PdtFile other;
    // Designs are numbered from their argument, so 7 gives a first value of 7001 and cannot be
    // mistaken for the 1001 of the sample. The second file has no line boards, which shows that
    // the list of the first load is dropped and not kept.
    other.boxDesigns = {SampleBoxDesign(7)};
    auto reader = NewReader();
    ASSERT_EQ(reader->Load(dir.Write("a.PDT", BuildPdt(SamplePdt()).bytes).c_str()), 0);
    ASSERT_EQ(reader->Load(dir.Write("b.PDT", BuildPdt(other).bytes).c_str()), 0);
    Released<IBoxDesignDataListInterface> boxes(reader->GetBoxDesignDataList());
    ASSERT_TRUE(boxes);
    EXPECT_EQ(boxes->GetParam1(), 7001);
    EXPECT_FALSE(boxes->MoveNext());
    EXPECT_EQ(reader->GetLineboardData(), nullptr);
}

TEST_F(PhysicsScreenReaderTest, NamesAreConvertedAndCutToTheirBuffers)
{
    PdtFile file;
    // The literal is split after \xBB because a hex escape takes as many hex digits as follow it,
    // and the letters A to F would be swallowed.
    file.screenName = "\xC6\xC1\xC4\xBB" "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // GBK "屏幕" and 26 letters
    ScreenBoxDesign design = SampleBoxDesign(1);
    design.boxText = std::string(30, 'n');
    file.boxDesigns = {design};
    auto reader = NewReader();
    ASSERT_EQ(reader->Load(dir.Write("names.PDT", BuildPdt(file).bytes).c_str()), 0);
    // Two converted characters and the 21 letters A to U make 23, which with the closing zero
    // fills 24 places. The cut counts characters after the conversion; counted in file bytes, the
    // four bytes of the first two characters would leave room for fewer letters.
    EXPECT_STREQ(reader->GetName(), L"\u5C4F\u5E55ABCDEFGHIJKLMNOPQRSTU");
    Released<IBoxDesignDataListInterface> boxes(reader->GetBoxDesignDataList());
    ASSERT_TRUE(boxes);
    EXPECT_EQ(std::wstring(boxes->GetName()), std::wstring(23, L'n'));
}

// Every damaged file fails with -1 and leaves no box designs and no line boards,
// even after an earlier good load.
TEST_F(PhysicsScreenReaderTest, DamagedFilesFailCleanly)
{
    const BuiltFile built = BuildPdt(SamplePdt());
    struct Case {
        std::string name;
        std::string bytes;
    };
    std::vector<Case> cases;
    // Each named place is cut twice: exactly at its start, where the section is gone, and three
    // bytes in, where the file ends in the middle of it.
    for (const char* mark : {"header.marker", "body.marker", "boxDesigns.count", "boxDesign.0", "boxDesign.1",
                             "lineBoards.count", "lineBoard.0", "lineBoard.1", "lines.count"}) {
        cases.push_back({std::string("cut at ") + mark, built.CutAt(built.At(mark))});
        cases.push_back({std::string("cut after ") + mark, built.CutAt(built.At(mark) + 3)});
    }
    // A sweep of cuts over the whole file, starting with an empty one. It stops before the trailer
    // because a file that ends inside the trailer loads, as the edge cases above show.
    for (size_t length = 0; length < built.At("trailer"); length += 211)
        cases.push_back({"cut at byte " + std::to_string(length), built.CutAt(length)});
    // The largest count 16 bits can hold, with far fewer records behind it. The reader has to run
    // into the end of the file and refuse, not hand out the records it did find.
    for (const char* count : {"boxDesigns.count", "lineBoards.count", "lines.count"})
        cases.push_back({std::string(count) + " 0xFFFF", built.WithU16(built.At(count), 0xFFFF)});
    // The length is close to the top of 32 bits, so adding it to a position in 32-bit arithmetic
    // would wrap around to a small number and seem to fit.
    cases.push_back({"template length past the end", built.WithU32(built.At("boxDesign.0") + 12, 0xFFFFFFF0u)});
    cases.push_back({"header marker", built.WithByte(built.At("header.marker") + 8, '-' + 1)});

    auto reader = NewReader();
    const std::wstring goodPath = dir.Write("good.PDT", built.bytes);
    for (const Case& c : cases) {
        // Every case starts from a good load. Only then do the null lists below show that the
        // failure cleared them; otherwise they could still be null from the case before.
        ASSERT_EQ(reader->Load(goodPath.c_str()), 0);
        EXPECT_EQ(reader->Load(dir.Write("damaged.PDT", c.bytes).c_str()), -1) << c.name;
        EXPECT_EQ(reader->GetStatus(), -1) << c.name;
        EXPECT_EQ(reader->GetBoxDesignDataList(), nullptr) << c.name;
        EXPECT_EQ(reader->GetLineboardData(), nullptr) << c.name;
    }
}

}  // namespace
