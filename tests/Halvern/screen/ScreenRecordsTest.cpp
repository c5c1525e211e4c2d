// The screen records and the card status block: their defaults as tables.

#include "Halvern/carddata/BoxVerifyRecord.h"
#include "Halvern/carddata/ReceiverParameterBlock.h"
#include "Halvern/files/ReceiverTypeList.h"
#include "Halvern/link/ReceiverCardInfo.h"
#include "Halvern/screen/BoxDesignRecord.h"
#include "Halvern/screen/LogicScreenBoxRecord.h"
#include "Halvern/screen/LogicScreenLineRecord.h"
#include "Halvern/screen/LogicScreenRecord.h"
#include "Halvern/screen/ModuleDataRecord.h"
#include "Halvern/startup/ReceiverCommandTemplates.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Status = LogicScreenBoxRecord::CardStatus;

struct StatusRow {
    const char* position;
    std::function<long long(const Status&)> get;
    long long value;
};

// The defaults of the card status block, one row per position.
const std::vector<StatusRow>& StatusDefaults()
{
    static const std::vector<StatusRow> rows = {
        {"1", [](const Status& s) { return s.linkState; }, 0},
        {"3", [](const Status& s) { return s.cardFlags; }, 0},
        {"4", [](const Status& s) { return s.verifyState; }, 0},
        {"5", [](const Status& s) { return s.gammaState; }, 0},
        {"7", [](const Status& s) { return s.gamma[0]; }, 73},
        {"8", [](const Status& s) { return s.gamma[1]; }, 73},
        {"9", [](const Status& s) { return s.gamma[2]; }, 73},
        {"10", [](const Status& s) { return s.brightness[0]; }, 128},
        {"11", [](const Status& s) { return s.brightness[1]; }, 128},
        {"12", [](const Status& s) { return s.brightness[2]; }, 128},
        {"13-15", [](const Status& s) { return s.colour[0] + s.colour[1] + s.colour[2]; }, 0},
        {"16-19", [](const Status& s) { return s.values1[0] + s.values1[1] + s.values1[2] + s.values1[3]; }, 0},
        {"20-23", [](const Status& s) { return s.values2[0] + s.values2[1] + s.values2[2] + s.values2[3]; }, 0},
        {"24", [](const Status& s) { return s.displayFlag; }, 16},
        {"25", [](const Status& s) { return s.mode; }, 1},
        {"26", [](const Status& s) { return s.faultFlag; }, 0},
        {"27", [](const Status& s) { return s.lineBytes[0]; }, 255},
        {"28", [](const Status& s) { return s.lineBytes[1]; }, 255},
        {"29", [](const Status& s) { return s.lineBytes[2]; }, 255},
        {"30", [](const Status& s) { return s.scanValue; }, 20},
        {"31-34", [](const Status& s) { return s.ones[0] * 1000 + s.ones[1] * 100 + s.ones[2] * 10 + s.ones[3]; }, 1111},
        {"35", [](const Status& s) { return s.refresh[0]; }, 38},
        {"36", [](const Status& s) { return s.refresh[1]; }, 38},
        {"37", [](const Status& s) { return s.grey[0]; }, 3},
        {"38", [](const Status& s) { return s.grey[1]; }, 3},
        {"39", [](const Status& s) { return s.value39; }, 0},
        {"41", [](const Status& s) { return s.value41; }, 3},
        {"behind the slots", [](const Status& s) { return s.afterSlots; }, 0},
        {"further", [](const Status& s) {
             long long sum = 0;
             for (uint32_t v : s.further1) sum += v;
             for (uint32_t v : s.further2) sum += v;
             return sum;
         }, 0},
        {"two bytes", [](const Status& s) { return s.tail[0] + s.tail[1]; }, 0},
    };
    return rows;
}

}  // namespace

TEST(ScreenRecordsTest, CardStatusDefaultsAfterConstructionAndReset)
{
    LogicScreenBoxRecord box;
    for (const StatusRow& row : StatusDefaults())
        EXPECT_EQ(row.get(box.status), row.value) << "construction, position " << row.position;
    EXPECT_EQ(box.status.receiverTypeName, L"Unknown");
    EXPECT_EQ(box.status.detectCount, 0u);
    EXPECT_EQ(box.status.cardIndex, 0);
    EXPECT_EQ(box.status.value40, 1);

    const Status constructed = box.status;
    box.ResetCardStatus();
    EXPECT_EQ(box.status, constructed) << "a reset of a fresh box gives the constructed block";

    // Detection changed everything; a reset restores the defaults and keeps 2, 6 and 40.
    box.status.linkState = 9;
    box.status.detectCount = 5;
    box.status.cardIndex = 7;
    box.status.value40 = 0;
    box.status.gamma = {1, 2, 3};
    box.status.brightness = {4, 5, 6};
    box.status.displayFlag = 0;
    box.status.lineBytes = {0, 0, 0};
    box.status.receiverTypeName = L"R5";
    box.ResetCardStatus();
    for (const StatusRow& row : StatusDefaults())
        EXPECT_EQ(row.get(box.status), row.value) << "after reset, position " << row.position;
    EXPECT_EQ(box.status.receiverTypeName, L"Unknown");
    EXPECT_EQ(box.status.detectCount, 5u) << "position 2 is kept";
    EXPECT_EQ(box.status.cardIndex, 7) << "position 6 is kept";
    EXPECT_EQ(box.status.value40, 0) << "position 40 is kept";
}

TEST(ScreenRecordsTest, RecordDefaults)
{
    LogicScreenBoxRecord box;
    EXPECT_EQ(box.kind, 2);
    EXPECT_EQ(box.colour1, 0xD7FFu);
    EXPECT_EQ(box.colour2, 0x919294u);

    LogicScreenRecord screen;
    EXPECT_EQ(screen.kind, 2);
    EXPECT_EQ(screen.frameColour, 0x919294u);
    EXPECT_EQ(screen.secondColour, 0xD7FFu);
    EXPECT_EQ(screen.index1, -1);
    EXPECT_EQ(screen.index2, -1);
    EXPECT_TRUE(screen.boxes.empty());

    LogicScreenLineRecord line;
    EXPECT_EQ(line.last, 255);
    ModuleDataRecord module;
    EXPECT_EQ(module.value10, 255) << "the only non-zero default of a module";

    ReceiverParameterBlock block;
    EXPECT_EQ(block.value1, 1u);
    EXPECT_EQ(block.gamma, (std::array<uint8_t, 3>{73, 73, 73}));
    EXPECT_EQ(block.brightness, (std::array<uint8_t, 3>{128, 128, 128}));
    EXPECT_EQ(block.value5, 3u);
    EXPECT_EQ(block.ones, (std::array<uint8_t, 4>{1, 1, 1, 1}));
    EXPECT_EQ(block.value7, 20);
    EXPECT_EQ(block.value8, 5);
    EXPECT_EQ(block.value9, 16);

    ReceiverCardInfo info;
    EXPECT_EQ(info.entry.name, L"Unknown");
    EXPECT_EQ(info.entry.type, 0);
    EXPECT_EQ(info.entry.version, 0u);
    EXPECT_FALSE(info.valid);
}

TEST(ScreenRecordsTest, ClearingDesignAndVerifyRecords)
{
    BoxDesignRecord design;
    design.dataBuffer.assign(100, 1);
    design.pictureTable.assign(10, 2);
    design.localDataTable.fill(3);
    design.designBlock[5] = 4;
    design.modules.emplace_back();
    design.layouts.emplace_back();
    design.header.name = L"x";
    design.Clear();
    EXPECT_TRUE(design.dataBuffer.empty());
    EXPECT_TRUE(design.pictureTable.empty());
    EXPECT_EQ(design.localDataTable[0], 0);
    EXPECT_EQ(design.designBlock[5], 0);
    EXPECT_EQ(design.designBlock.size(), BoxDesignRecord::kBlockSize);
    EXPECT_TRUE(design.modules.empty());
    EXPECT_TRUE(design.layouts.empty());
    EXPECT_TRUE(design.header.name.empty());

    BoxVerifyRecord verify;
    verify.buffer.assign(8, 1);
    verify.text1 = L"a";
    verify.length = 8;
    verify.Clear();
    EXPECT_TRUE(verify.buffer.empty());
    EXPECT_TRUE(verify.text1.empty());
    EXPECT_EQ(verify.length, 0u);
}

TEST(ScreenRecordsTest, CommandTemplateSlots)
{
    ReceiverCommandTemplates templates;
    int marked = 0;
    for (size_t port = 0; port < 2; ++port) {
        for (size_t slot = 0; slot < 2 * ReceiverCommandTemplates::kPortStride / 16 / 2; ++slot) {
            const size_t at = port * ReceiverCommandTemplates::kPortStride + slot * 16;
            const bool used = (at % 1024 >= 64 && at % 1024 < 64 + 8 * 16) || (at % 1024 >= 896 && at % 1024 < 896 + 3 * 16);
            if (used) {
                EXPECT_EQ(templates.twoPorts[at], 0x98) << "slot at " << at;
                EXPECT_EQ(templates.twoPorts[at + 1], 0x3D) << "slot at " << at;
                ++marked;
            } else {
                EXPECT_EQ(templates.twoPorts[at], 0) << "unused slot at " << at;
            }
        }
    }
    EXPECT_EQ(marked, 22);
}

TEST(ScreenRecordsTest, ReceiverTypeLookup)
{
    ReceiverTypeList types;
    ReceiverTypeEntry entry;
    entry.version = (uint64_t{0x11223344} << 32) | 5;
    entry.type = 7;
    entry.name = L"R9";
    types.Add(entry);
    struct Row {
        const char* name;
        uint32_t code;
        uint64_t cardVersion;
        std::wstring expectedName;
        int expectedType;
        int beta;
    } rows[] = {
        {"unknown code", 0x55667788, 1, L"Unknown type", 1, 0},
        {"same version", 0x11223344, entry.version, L"R9", 7, 0},
        {"newer card", 0x11223344, entry.version + 1, L"R9", 7, 0},
        {"older card", 0x11223344, entry.version - 1, L"R9 - beta", 7, 1},
    };
    for (const Row& row : rows) {
        const ReceiverTypeEntry found = types.Lookup(row.code, row.cardVersion);
        EXPECT_EQ(found.name, row.expectedName) << row.name;
        EXPECT_EQ(found.type, row.expectedType) << row.name;
        EXPECT_EQ(found.beta, row.beta) << row.name;
    }
    EXPECT_EQ(types.Lookup(0x11223344, 0).name, L"R9 - beta");
    EXPECT_EQ(types.Lookup(0x11223344, entry.version).name, L"R9") << "the list keeps its entry unmarked";
}
