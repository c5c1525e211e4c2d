// The large-screen data plug-in read against files laid out by the test builder from
// the large-screen designer's file table.

#include "DesignTestSupport.h"

#include "Tiberlin/CParseLargeScreenData.h"
#include "Tiberlin/CTiberlinImpl.h"
#include "support/DesignFiles/LdtBuilder.h"

#include <gtest/gtest.h>

using namespace designfiles;

namespace {

// Builds large-screen files with the test builder, writes them to a temporary folder, loads them
// through one reader and compares what its getters and lists hand out with the values written. A
// list stands on its first record as soon as it is handed out; MoveNext goes on to the next and
// returns false past the last. Load returns 0 on success and -1 on refusal, and a refusal also
// empties the reader of what an earlier Load had put there. The list objects are held in Released,
// so they are given back with Release when their scope ends. GoogleTest makes a new fixture for
// each test, so no reader or folder is shared.
class LargeScreenReaderTest : public ::testing::Test {
protected:
    Released<tiberlin::CParseLargeScreenData> reader{new tiberlin::CParseLargeScreenData()};
    // Declared after the reader, so it is destroyed first: the folder is removed before the reader
    // is released.
    TempDir dir;
};

TEST_F(LargeScreenReaderTest, GoldenFileIsReadToTheExpectedRecords)
{
    // The wide path is a temporary that lives to the end of this statement, so its c_str() stays
    // valid for the whole of Load.
    ASSERT_EQ(reader->Load(dir.Write("hall.LDT", BuildLdt(SampleLdt()).bytes).c_str()), 0);
    EXPECT_EQ(reader->GetMajorVersion(), 1);
    EXPECT_EQ(reader->GetMinorVersion(), 4);
    EXPECT_EQ(reader->GetBuildVersion(), 2);
    EXPECT_STREQ(reader->GetName(), L"Hall screen");
    EXPECT_EQ(reader->GetScreenWidth(), 256);
    EXPECT_EQ(reader->GetScreenHeight(), 128);
    // The block has a fixed 64 bytes; TextOf stops at the first zero, so the 38 characters compare
    // without their padding.
    EXPECT_EQ(TextOf(reader->GetTrailer(), 64), "{0D1E2F3A-4B5C-6D7E-8F90-A1B2C3D4E5F6}");
    EXPECT_STREQ(reader->GetMCBName(), L"RCV-L");
    EXPECT_EQ(reader->GetMCBParam1(), 1024);
    EXPECT_EQ(reader->GetMCBParam3(), 524288);
    EXPECT_EQ(reader->GetMCBSocketCount(), 2);
    {
        Released<IMCBSocketDataInterface> sockets(reader->GetMCBSocketData());
        ASSERT_TRUE(sockets);
        EXPECT_STREQ(sockets->GetName(), L"Port-A");
        EXPECT_EQ(sockets->GetValue(), 115200u);
    }
    {
        Released<ILogicLargeScreenBoxDataListInterface> boxes(reader->GetBoxDataList());
        ASSERT_TRUE(boxes);
        EXPECT_STREQ(boxes->GetName(), L"Box1");
        EXPECT_EQ(boxes->GetParam1(), 1);
        EXPECT_EQ(boxes->GetParam3(), 1);
        EXPECT_EQ(boxes->GetWidth(), 128);
        EXPECT_EQ(boxes->GetParam5(), 64);  // connector 1 y
        EXPECT_EQ(boxes->GetParam6(), 128);
        EXPECT_EQ(TextOf(boxes->GetBlock(), 64), "{BOX-IDENTITY-1}");
        {
            // The module rectangles follow the 64-byte block in a large-screen file.
            Released<IModulePosDataInterface> modules(boxes->GetModulePosList());
            ASSERT_TRUE(modules);
            EXPECT_EQ(modules->GetParam5(), 1);
            EXPECT_EQ(modules->GetParam3(), 16);
            // One successful MoveNext followed by a failing one means exactly two rectangles in
            // the first box.
            ASSERT_TRUE(modules->MoveNext());
            EXPECT_EQ(modules->GetParam1(), 16);
            EXPECT_FALSE(modules->MoveNext());
        }
        ASSERT_TRUE(boxes->MoveNext());
        // An absent list comes back as a null pointer, not as an empty list, so callers have to
        // test it before use.
        EXPECT_EQ(boxes->GetModulePosList(), nullptr) << "a box without module positions";
        EXPECT_STREQ(boxes->GetName(), L"Box2");
        EXPECT_EQ(boxes->GetX(), 128);
        EXPECT_FALSE(boxes->MoveNext());
    }
    {
        Released<IBoxDesignDataListInterface> designs(reader->GetBoxDesignDataList());
        ASSERT_TRUE(designs);
        EXPECT_EQ(designs->GetParam2(), 1002);
        EXPECT_STREQ(designs->GetName(), L"Box1");
        // The nested holders are destroyed in reverse order, so the inner lists are released
        // before the design list they came from.
        Released<IMCBSocketDataInterface> sockets(designs->GetMCBSocketData());
        ASSERT_TRUE(sockets);
        EXPECT_STREQ(sockets->GetName(), L"RJ45");  // name first in a large-screen design record
        EXPECT_EQ(sockets->GetValue(), 101u);
        Released<IModuleLayoutDataInterface> layouts(designs->GetModuleLayoutList());
        ASSERT_TRUE(layouts);
        Released<ILayoutDataRecordset> entries(layouts->GetLayoutList());
        ASSERT_TRUE(entries);
        EXPECT_EQ(entries->GetParam3(), 3);
        Released<ILEDDataRecordset> leds(entries->GetLEDList());
        ASSERT_TRUE(leds) << "the second layout flag is read, so the LEDs line up";
        // A layout entry has two flag bytes here. Reading only one would shift the LED behind it
        // by a byte, and this last field of the LED would no longer come out as 15.
        EXPECT_EQ(leds->GetParam15(), 15);
        Released<IHUBListDataInterface> hubs(designs->GetHUBList());
        ASSERT_TRUE(hubs);
        Released<IModuleDataInterface> modules(hubs->GetModuleList());
        ASSERT_TRUE(modules);
        EXPECT_EQ(modules->GetByteCount(), 3);
        EXPECT_EQ(modules->GetParam6(), 72);
        EXPECT_STREQ(modules->GetText2(), L"T148");
    }
    Released<ILogicLargeScreenLineListInterface> lines(reader->GetLineList());
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->GetPointCount(), 2);
    EXPECT_EQ(lines->GetParam1(), 1);
    EXPECT_EQ(lines->GetParam3(), 2);
    EXPECT_EQ(lines->GetParam5(), 1);
}

TEST_F(LargeScreenReaderTest, LoadEdgeCases)
{
    const BuiltFile built = BuildLdt(SampleLdt());

    EXPECT_EQ(reader->Load(nullptr), -1);
    EXPECT_EQ(reader->GetName(), nullptr) << "nothing loaded yet";
    // The empty state differs by getter: names and lists are null, version numbers are -1, sizes
    // and counts are 0.
    EXPECT_EQ(reader->GetMajorVersion(), -1);

    LdtFile empty;
    empty.modelName = "Empty";
    ASSERT_EQ(reader->Load(dir.Write("empty.LDT", BuildLdt(empty).bytes).c_str()), 0);
    EXPECT_EQ(reader->GetBoxDataList(), nullptr) << "a large screen without boxes";
    EXPECT_EQ(reader->GetLineList(), nullptr);
    EXPECT_EQ(reader->GetBoxDesignDataList(), nullptr);

    std::string lead = built.bytes;
    // Four bytes replace four, so the fields behind them keep their offsets and only the lead
    // differs.
    lead.replace(0, 4, ".XYZ");
    EXPECT_EQ(reader->Load(dir.Write("lead.LDT", lead).c_str()), 0) << "the lead field is not compared";

    // The two values after width and height are skipped.
    LdtFile numbers = SampleLdt();
    // 99 and -5 differ from the expected 256 and 128, so a reader that took these values for the
    // size would fail below.
    numbers.nextBoxNumber = 99;
    numbers.nextLineNumber = -5;
    ASSERT_EQ(reader->Load(dir.Write("numbers.LDT", BuildLdt(numbers).bytes).c_str()), 0);
    EXPECT_EQ(reader->GetScreenWidth(), 256);
    EXPECT_EQ(reader->GetScreenHeight(), 128);

    // One wrong byte in the marker is enough for a refusal. The load before this one succeeded, so
    // the getters below also show that its content is gone.
    EXPECT_EQ(reader->Load(dir.Write("marker.LDT", built.WithByte(built.At("header.marker"), 'X')).c_str()), -1);
    EXPECT_EQ(reader->GetName(), nullptr);
    EXPECT_EQ(reader->GetMajorVersion(), -1);
    EXPECT_EQ(reader->GetScreenWidth(), 0);
    EXPECT_EQ(reader->GetMCBSocketCount(), 0);
    EXPECT_EQ(reader->GetMCBSocketData(), nullptr);
}

TEST_F(LargeScreenReaderTest, SecondLoadReplacesTheFirst)
{
    // This file has one box and neither designs nor sockets, while the first has all of them, so
    // anything left from the first load would show.
    LdtFile second;
    second.modelName = "Second";
    second.boxes.push_back(LdtBox{"Only", 9, 0, 0, 1, 2, 3, 4, 0, 0, 0, 0, "", {}});
    ASSERT_EQ(reader->Load(dir.Write("a.LDT", BuildLdt(SampleLdt()).bytes).c_str()), 0);
    ASSERT_EQ(reader->Load(dir.Write("b.LDT", BuildLdt(second).bytes).c_str()), 0);
    EXPECT_STREQ(reader->GetName(), L"Second");
    Released<ILogicLargeScreenBoxDataListInterface> boxes(reader->GetBoxDataList());
    ASSERT_TRUE(boxes);
    EXPECT_STREQ(boxes->GetName(), L"Only");
    // Had the second load added to the first, more boxes would follow this one.
    EXPECT_FALSE(boxes->MoveNext());
    EXPECT_EQ(reader->GetBoxDesignDataList(), nullptr);
    EXPECT_EQ(reader->GetMCBSocketData(), nullptr);
}

TEST_F(LargeScreenReaderTest, ListsStayValidAfterTheReaderIsReleased)
{
    // Held as a plain pointer because the test releases it by hand midway, while the design list
    // is still in use.
    auto* own = new tiberlin::CParseLargeScreenData();
    ASSERT_EQ(own->Load(dir.Write("hall.LDT", BuildLdt(SampleLdt()).bytes).c_str()), 0);
    Released<IBoxDesignDataListInterface> designs(own->GetBoxDesignDataList());
    own->Release();
    ASSERT_TRUE(designs);
    uint8_t* block = nullptr;
    // The return value is the block's length, 7 for "standby". The block is a copy that belongs to
    // the caller, hence the delete[] below.
    EXPECT_EQ(designs->GetValueOrBlock(&block), 7u);
    EXPECT_EQ(BytesOf(block, 7), "standby");
    delete[] block;
}

TEST_F(LargeScreenReaderTest, DamagedFilesFailCleanly)
{
    const BuiltFile built = BuildLdt(SampleLdt());
    struct Case {
        std::string name;
        std::string bytes;
    };
    std::vector<Case> cases;
    for (const char* mark : {"header.marker", "box.marker", "boxes.count", "box.0", "box.1", "designs.count",
                             "design.0", "lines.count", "trailer"}) {
        cases.push_back({std::string("cut at ") + mark, built.CutAt(built.At(mark))});
        // Cuts five bytes past the mark, inside the data: for a 16-bit count that is the count and
        // three bytes of what follows it.
        cases.push_back({std::string("cut after ") + mark, built.CutAt(built.At(mark) + 5)});
    }
    // Starts with an empty file and stops short of the full length, which would load. The odd step
    // keeps the cuts from falling at the same place of equally long records.
    for (size_t length = 0; length < built.bytes.size(); length += 173)
        cases.push_back({"cut at byte " + std::to_string(length), built.CutAt(length)});
    for (const char* count : {"boxes.count", "designs.count", "lines.count"})
        cases.push_back({std::string(count) + " 0xFFFF", built.WithU16(built.At(count), 0xFFFF)});
    // 0x7FFFFFFF is the largest positive 32-bit signed value, so a check for negative lengths
    // would let it through; only comparing it with the bytes left refuses it.
    cases.push_back({"template length past the end", built.WithU32(built.At("design.0") + 12, 0x7FFFFFFFu)});
    // The changed byte lies 35 bytes into the marker, so a comparison of just its beginning would
    // miss it.
    cases.push_back({"box marker", built.WithByte(built.At("box.marker") + 35, 'X')});

    const std::wstring goodPath = dir.Write("good.LDT", built.bytes);
    for (const Case& c : cases) {
        // Loading the good file first gives the reader content to lose; without it the null checks
        // below would pass on a reader that had merely stayed empty.
        ASSERT_EQ(reader->Load(goodPath.c_str()), 0);
        // The same file name serves all cases, since Write truncates the file before writing.
        EXPECT_EQ(reader->Load(dir.Write("damaged.LDT", c.bytes).c_str()), -1) << c.name;
        EXPECT_EQ(reader->GetName(), nullptr) << c.name;
        EXPECT_EQ(reader->GetBoxDataList(), nullptr) << c.name;
        EXPECT_EQ(reader->GetBoxDesignDataList(), nullptr) << c.name;
        EXPECT_EQ(reader->GetLineList(), nullptr) << c.name;
        EXPECT_EQ(reader->GetScreenWidth(), 0) << c.name;
    }
}

}  // namespace
