// The snapshot recordsets over design records, driven with records built in memory.

#include "DesignTestSupport.h"

#include "common/design/lib/CBoxDesignDataListImpl.h"
#include "common/design/lib/CLineboardDataImpl.h"
#include "common/design/lib/CModuleLayoutDataListImpl.h"

#include <gtest/gtest.h>

#include <memory>

using namespace design;

namespace {

// Takes the records by value and moves them into a shared list of const records, so the caller's
// own records stay apart from what the recordset reads.
SharedList<BoxDesignRecord> Boxes(std::vector<BoxDesignRecord> boxes)
{
    return std::make_shared<const std::vector<BoxDesignRecord>>(std::move(boxes));
}

TEST(RecordsetFamilyTest, CursorRules)
{
    // The first box keeps its default, empty HUB list, so the cursor's starting position gives the
    // null case and one MoveNext reaches the box with two HUBs.
    BoxDesignRecord empty;
    BoxDesignRecord twoHubs;
    twoHubs.lstHUBs.resize(2);
    twoHubs.lstHUBs[0].sParam1 = 10;
    twoHubs.lstHUBs[1].sParam1 = 20;
    Released<IBoxDesignDataListInterface> boxes(MakeRecordset<CBoxDesignDataListImpl>(Boxes({empty, twoHubs})));
    ASSERT_TRUE(boxes);
    EXPECT_EQ(boxes->GetStatus(), 0);
    EXPECT_EQ(boxes->GetHUBList(), nullptr) << "an empty HUB list gives no recordset";
    ASSERT_TRUE(boxes->MoveNext());
    Released<IHUBListDataInterface> hubs(boxes->GetHUBList());
    ASSERT_TRUE(hubs);
    EXPECT_TRUE(hubs->MoveFirst());
    EXPECT_EQ(hubs->GetParam1(), 10);
    EXPECT_TRUE(hubs->MoveNext());
    EXPECT_EQ(hubs->GetParam1(), 20);
    // With two records, the second MoveNext leaves the list: the cursor goes 10, 20, then past the
    // end, where the getter gives 0 until MoveFirst brings back 10.
    EXPECT_FALSE(hubs->MoveNext());
    EXPECT_FALSE(hubs->MoveNext()) << "MoveNext keeps returning false";
    EXPECT_EQ(hubs->GetParam1(), 0) << "no record under the cursor reads as zeros";
    EXPECT_TRUE(hubs->MoveFirst());
    EXPECT_EQ(hubs->GetParam1(), 10);
    // An empty list gives no object at all, so callers must check for null before they use the
    // cursor.
    EXPECT_EQ(MakeRecordset<CBoxDesignDataListImpl>(Boxes({})), nullptr);
}

TEST(RecordsetFamilyTest, BlockGetters)
{
    BoxDesignRecord value;
    value.bIsValue = true;
    value.ulValue = 0x11223344;
    value.usRegisterCount = 3;
    // Index 1023 is the last entry and lies far beyond the count of 3, so a copy cut to the count
    // would miss it.
    value.ulRegisterTable[1023] = 0xCAFEF00D;
    BoxDesignRecord noBlock;
    Released<IBoxDesignDataListInterface> boxes(MakeRecordset<CBoxDesignDataListImpl>(Boxes({value, noBlock})));

    uint8_t* out = nullptr;
    // The four bytes come out lowest first: 0x11223344 is read as 44 33 22 11. The array belongs
    // to the caller, who frees it with delete[].
    ASSERT_EQ(boxes->GetValueOrBlock(&out), 4u);
    EXPECT_EQ(BytesOf(out, 4), std::string("\x44\x33\x22\x11", 4));
    delete[] out;
    ArrayHolder<uint32_t> table(boxes->GetRegisterTable());
    ASSERT_NE(table.data, nullptr);
    EXPECT_EQ(table.data[1023], 0xCAFEF00Du) << "all 1024 entries, whatever the count says";

    ASSERT_TRUE(boxes->MoveNext());
    // Points at something real before the call, so the null check shows that the getter resets the
    // pointer when a record has neither value nor block.
    out = reinterpret_cast<uint8_t*>(&value);
    EXPECT_EQ(boxes->GetValueOrBlock(&out), 0u);
    EXPECT_EQ(out, nullptr);
    uint8_t* extra = nullptr;
    EXPECT_EQ(boxes->GetExtraData(&extra), 0u);
    EXPECT_NE(extra, nullptr) << "an empty array for a record without extra block";
    // Even the array of length 0 is an allocation that the caller must free.
    delete[] extra;
    EXPECT_EQ(boxes->GetSDRAMTemplateData(), nullptr);
}

TEST(RecordsetFamilyTest, SnapshotsAreIndependent)
{
    BoxDesignRecord box;
    ModuleLayoutRecord layout;
    layout.bitmapA.strName = L"A";
    layout.bitmapA.pData = std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{1, 2, 3});
    layout.lstExecPoints.resize(2);
    box.lstModuleLayouts.push_back(layout);
    Released<IBoxDesignDataListInterface> boxes(MakeRecordset<CBoxDesignDataListImpl>(Boxes({box})));

    // Held as a raw pointer because it is released by hand halfway through, while its sibling and
    // its child recordset are still in use.
    IModuleLayoutDataInterface* first = boxes->GetModuleLayoutList();
    Released<IModuleLayoutDataInterface> second(boxes->GetModuleLayoutList());
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second.get());
    Released<IExecPointDataRecordset> points(first->GetExecPointList());
    // Moves to the second of two points. The MoveNext after the releases must then return false,
    // which shows that the cursor kept its place and its list without the parents.
    ASSERT_TRUE(points->MoveNext());
    first->Release();
    boxes->Release();
    // Clears the holder after the manual release, so that it doesn't release the same object again
    // at the end of the scope.
    boxes.object = nullptr;
    // The parent and the sibling are gone; the others keep their own data and cursor.
    EXPECT_FALSE(points->MoveNext());
    // Read from the sibling layout recordset only after the first one and the boxes are gone, so
    // the name and the bytes must come from data it holds itself.
    Released<IBitmapDataRecordset> a(second->GetBitmapA());
    ASSERT_TRUE(a);
    EXPECT_STREQ(a->GetName(), L"A");
    ArrayHolder<uint8_t> data(a->GetData());
    EXPECT_EQ(BytesOf(data.data, a->GetDataLength()), std::string("\x01\x02\x03", 3));
    EXPECT_FALSE(a->MoveNext()) << "a one-record recordset";
}

TEST(RecordsetFamilyTest, LineBoardWords)
{
    ScreenSectionRecord none;
    ScreenSectionRecord three;
    // The 0xFFFF in the middle must come back as an ordinary word, with the 9 after it still in
    // place; it doesn't end the list.
    three.lstWords = {7, 0xFFFF, 9};
    Released<ILineboradDataInterface> boards(MakeRecordset<CLineboardDataImpl>(
        std::make_shared<const std::vector<ScreenSectionRecord>>(std::vector<ScreenSectionRecord>{none, three})));
    // A section without words gives a count of 0 and a null array, unlike the extra block of a
    // box, which gives an empty array.
    EXPECT_EQ(boards->GetWordCount(), 0);
    EXPECT_EQ(boards->GetWords(), nullptr);
    EXPECT_EQ(boards->GetLogicScreenList(), nullptr);
    ASSERT_TRUE(boards->MoveNext());
    ArrayHolder<uint16_t> words(boards->GetWords());
    ASSERT_NE(words.data, nullptr);
    EXPECT_EQ(words.data[0], 7);
    EXPECT_EQ(words.data[1], 0xFFFF);
    EXPECT_EQ(words.data[2], 9);
}

}  // namespace
