// The box grid's context menu: the entries shown and enabled for a selection and
// mode, and the Ctrl shortcuts.

#include "Halvern/models/BoxGridLayout.h"
#include "Halvern/models/BoxGridMenu.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace boxgrid;

namespace {

GridSelection Cells(int minRow, int maxRow, int minColumn, int maxColumn)
{
    GridSelection s;
    s.empty = false;
    s.minRow = minRow;
    s.maxRow = maxRow;
    s.minColumn = minColumn;
    s.maxColumn = maxColumn;
    s.cells = (maxRow - minRow + 1) * (maxColumn - minColumn + 1);
    return s;
}

// Every command of the menu (submenu entries included) with its enabled state.
std::map<uint32_t, bool> Flatten(const std::vector<MenuEntry>& menu)
{
    std::map<uint32_t, bool> commands;
    for (const MenuEntry& entry : menu) {
        if (entry.id != 0)
            commands[entry.id] = entry.enabled;
        for (const MenuEntry& child : entry.children)
            commands[child.id] = child.enabled;
    }
    return commands;
}

}  // namespace

TEST(BoxGridMenuTest, EntriesInOrderWithAndWithoutADriver)
{
    const std::vector<MenuEntry> driver = BuildMenu(Cells(1, 1, 1, 1), 1, false);
    std::vector<std::wstring> keys;
    for (const MenuEntry& entry : driver)
        keys.push_back(entry.key);
    const std::vector<std::wstring> expected = {
        L"IDS_MCBMAN_SYSTEM_MENU_EXTENDALL", L"IDS_MCBMAN_SYSTEM_MENU_REFLUSH",
        L"IDS_MCBMAN_SYSTEM_MENU_ADDJUST_GMA", L"IDS_MCBMAN_SYSTEM_MENU_ADDJUST_LUM",
        L"IDS_MCBMAN_SYSTEM_MENU_COLORCORRECT", L"IDS_MCBMAN_SYSTEM_USERGMA_TITLE",
        L"IDS_MCBMAN_BREAKELINE_SHOW", L"IDS_MCBMAN_SYSTEM_MENU_BPVENABLE",
        L"IDS_MCBMAN_SYSTEM_MENU_SETBOXSERIALNUMBER", L"IDS_MCBMAN_SYSTEM_MENU_UPDATEVERIFYDATA",
        L"IDS_MCBMAN_SYSTEM_MENU_SHOW_PROPERTYWINDOW", L"IDS_MCBMAN_SYSTEM_MENU_SHOWTABWINDOW",
    };
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(driver[4].id, static_cast<uint32_t>(kColourCorrect));
    EXPECT_TRUE(driver[4].enabled) << "a card to write";
    EXPECT_EQ(driver[5].id, static_cast<uint32_t>(kUserGammaTable));
    EXPECT_EQ(driver[6].children.size(), 4u);
    EXPECT_EQ(driver[6].children[3].id, static_cast<uint32_t>(kBreakLineMode3));
    EXPECT_EQ(driver[7].children[0].id, static_cast<uint32_t>(kPointVerifyOn));

    // Without a driver file the column-bound box entries are not shown.
    const std::map<uint32_t, bool> none = Flatten(BuildMenu(Cells(1, 1, 1, 1), 0, false));
    EXPECT_EQ(none.size(), 8u);
    EXPECT_FALSE(none.at(kColourCorrect)) << "no card to write in mode 0";
    EXPECT_TRUE(none.at(kUserGammaTable)) << "it writes every connected controller";
    EXPECT_EQ(none.count(kBreakLineMode0), 0u);
    EXPECT_EQ(none.count(kBoxNumber), 0u);
}

TEST(BoxGridMenuTest, EnabledBySelectionAndMode)
{
    struct Row {
        const char* name;
        GridSelection selection;
        int linkState;
        bool boxFound;
        std::map<uint32_t, bool> expected;  // the commands whose state the row checks
    } rows[] = {
        {"gamma column with a driver", Cells(1, 3, 13, 13), 1, false, {{kAdjustGamma, true}, {kPointVerifyOn, false}}},
        {"gamma column 1 without a driver", Cells(2, 2, 1, 1), 0, false, {{kAdjustGamma, true}}},
        {"column 1 with a driver", Cells(2, 2, 1, 1), 1, false, {{kAdjustGamma, false}}},
        {"gamma from the header row", Cells(0, 2, 13, 13), 1, false, {{kAdjustGamma, false}}},
        {"broken display column", Cells(1, 4, 15, 15), 1, false,
         {{kBreakLineMode0, true}, {kBreakLineMode3, true}, {kAdjustGamma, false}}},
        {"by-pixel column", Cells(1, 2, 6, 6), 1, false, {{kPointVerifyOn, true}, {kPointVerifyOff, true}}},
        {"two columns", Cells(1, 2, 5, 6), 1, false,
         {{kPointVerifyOn, false}, {kBreakLineMode0, false}, {kUpdateVerifyData, false}, {kAdjustGamma, false}}},
        {"one box number cell", Cells(3, 3, 8, 8), 1, true, {{kBoxNumber, true}, {kUpdateVerifyData, true}}},
        {"box number of a missing box", Cells(3, 3, 8, 8), 1, false, {{kBoxNumber, false}, {kUpdateVerifyData, true}}},
        {"two box number cells", Cells(3, 4, 8, 8), 1, true, {{kBoxNumber, false}, {kUpdateVerifyData, true}}},
        {"header row only", Cells(0, 0, 8, 8), 1, true, {{kBoxNumber, false}, {kUpdateVerifyData, false}}},
        {"no selection", GridSelection{}, 1, false,
         {{kExpandAll, true}, {kRefresh, true}, {kAdjustBrightness, true}, {kPropertyWindow, true}, {kTabStrip, true},
          {kAdjustGamma, false}, {kPointVerifyOn, false}}},
    };
    for (const Row& row : rows) {
        const std::map<uint32_t, bool> commands = Flatten(BuildMenu(row.selection, row.linkState, row.boxFound));
        for (const auto& [id, enabled] : row.expected) {
            ASSERT_EQ(commands.count(id), 1u) << row.name << " " << std::hex << id;
            EXPECT_EQ(commands.at(id), enabled) << row.name << " " << std::hex << id;
        }
    }
}

TEST(BoxGridMenuTest, ShortcutsAndModes)
{
    const std::pair<char, uint32_t> keys[] = {{'E', kExpandAll}, {'G', kAdjustGamma}, {'L', kAdjustBrightness},
                                              {'O', kTabStrip},  {'P', kPropertyWindow}, {'R', kRefresh}};
    for (const auto& [key, command] : keys)
        EXPECT_EQ(ShortcutCommand(key), command) << key;
    EXPECT_FALSE(ShortcutCommand('X').has_value());
    EXPECT_EQ(BreakLineMode(kBreakLineMode0), 0);
    EXPECT_EQ(BreakLineMode(kBreakLineMode1), 16);
    EXPECT_EQ(BreakLineMode(kBreakLineMode3), 48);
    // The menu's modes are the ones the broken display column names.
    for (uint32_t command = kBreakLineMode0; command <= kBreakLineMode3; ++command)
        EXPECT_EQ(std::wstring(BreakLineModeKey(BreakLineMode(command))),
                  L"IDS_MCBMAN_BREAKELINE_MODE" + std::to_wstring(command - kBreakLineMode0));
    EXPECT_EQ(BreakLineModeKey(8), nullptr);
}

TEST(BoxGridLayoutTest, ColumnSets)
{
    ASSERT_EQ(DriverColumnKeys().size(), 30u);
    EXPECT_EQ(std::wstring(DriverColumnKeys()[kColumnBpv - 1]), L"IDS_MCBMAN_SYSTEM_BPVERIFY");
    EXPECT_EQ(std::wstring(DriverColumnKeys()[kColumnBoxNumber - 1]), L"IDS_MCBMAN_SYSTEM_BOXSERIALNUMBER");
    EXPECT_EQ(std::wstring(DriverColumnKeys()[kColumnGamma - 1]), L"IDS_MCBMAN_SYSTEM_GMAVALUE");
    EXPECT_EQ(std::wstring(DriverColumnKeys()[kColumnBreakLine - 1]), L"IDS_MCBMAN_BREAKELINE_SHOW");
    EXPECT_EQ(std::wstring(DriverColumnKeys()[29]), L"IDS_MCBMAN_SYSTEM_TEMPERATURESENSOR01");
    ASSERT_EQ(NoDriverColumnKeys().size(), 12u);
    EXPECT_EQ(std::wstring(NoDriverColumnKeys()[kNoDriverColumnGamma - 1]), L"IDS_MCBMAN_SYSTEM_GMAVALUE");
}
