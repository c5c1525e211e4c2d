// The module connection layout: automatic numbering by connection mode and unit shape,
// chains given plug addresses, runs laid by hand, the check and its plug connections,
// and the command that shows a plug address on the cards.

#include "Caltrin/model/ModuleConnectionLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

using namespace caltrin;
using Check = ModuleConnectionLayout::Check;
using Positions = std::vector<std::pair<int32_t, int32_t>>;

namespace {

constexpr int kW = 64;
constexpr int kH = 32;

// C across, R down of 64 x 32 modules; `unit`: modules per unit, `shape` picks the
// component size that makes a row or a column unit.
ModuleConnectionLayout::Inputs Box(int across, int down, int unit = 1, UnitShape shape = UnitShape::Single,
                                   uint16_t plugs = 8)
{
    ModuleConnectionLayout::Inputs in;
    in.modulesAcross = across;
    in.modulesDown = down;
    in.moduleWidth = kW;
    in.moduleHeight = kH;
    in.modulesPerUnit = unit;
    in.componentWidth = shape == UnitShape::Column ? kW : kW * unit;
    in.componentHeight = shape == UnitShape::Row ? kH : kH * unit;
    in.plugAddressCount = plugs;
    return in;
}

// Numbers of one row (or column) as "n" for a member and "n*" for a head.
std::string Numbers(const ModuleConnectionLayout& layout, int fixed, bool alongRow)
{
    std::string out;
    const int count = alongRow ? layout.Columns() : layout.Rows();
    for (int i = 1; i <= count; ++i) {
        const ModuleCellRecord& m = alongRow ? layout.Record(fixed, i) : layout.Record(i, fixed);
        out += std::to_string(m.chainNumber) + (m.isHead ? "*" : "") + (i < count ? " " : "");
    }
    return out;
}

// Gives every head a distinct address in row-major order and returns the connections.
std::vector<PlugConnection> ChainsOf(ModuleConnectionLayout& layout)
{
    int address = 0;
    for (int r = 1; r <= layout.Rows(); ++r)
        for (int c = 1; c <= layout.Columns(); ++c)
            if (layout.Record(r, c).isHead)
                layout.UpdateChain(r, c, address++);
    EXPECT_EQ(layout.Validate().status, Check::Correct);
    return layout.PlugConnections();
}

Positions Columns(std::initializer_list<int> columns, int row)
{
    Positions out;
    for (int c : columns)
        out.emplace_back((c - 1) * kW, (row - 1) * kH);
    return out;
}

}  // namespace

TEST(ModuleConnectionLayoutTest, FourByTwoSingleModulesRightToLeft)
{
    ModuleConnectionLayout layout(Box(4, 2));
    EXPECT_EQ(layout.Mode(), 1);
    EXPECT_EQ(layout.Shape(), UnitShape::Single);
    EXPECT_EQ(Numbers(layout, 1, true), "4 3 2 1*");
    EXPECT_EQ(Numbers(layout, 2, true), "4 3 2 1*");

    // Both heads on address 0: the head found second is reported.
    Check check = layout.Validate();
    EXPECT_EQ(check.status, Check::DuplicateHead);
    EXPECT_EQ(check.row, 2);
    EXPECT_EQ(check.column, 4);
    EXPECT_TRUE(layout.PlugConnections().empty());

    EXPECT_FALSE(layout.UpdateChain(2, 3, 1)) << "not a head";
    EXPECT_EQ(layout.Record(2, 3).plugAddress, 0);
    ASSERT_TRUE(layout.UpdateChain(2, 4, 1));
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(layout.Record(2, c).plugAddress, 1);
        EXPECT_EQ(layout.Record(1, c).plugAddress, 0);
    }
    // A place past a row's end is no module of the next row.
    for (const auto& [row, column] : {std::pair{2, 0}, std::pair{1, 5}, std::pair{0, 1}, std::pair{3, 1}})
        EXPECT_THROW(layout.Record(row, column), std::out_of_range) << row << ", " << column;
    EXPECT_EQ(layout.CellColour(2, 4), ModuleConnectionLayout::PlugColour(1, true));
    EXPECT_EQ(layout.CellColour(2, 1), ModuleConnectionLayout::PlugColour(1, false));
    ASSERT_EQ(layout.Validate().status, Check::Correct);
    const std::vector<PlugConnection> expected = {
        {0, {{3 * kW, 0}, {2 * kW, 0}, {kW, 0}, {0, 0}}},
        {1, {{3 * kW, kH}, {2 * kW, kH}, {kW, kH}, {0, kH}}},
    };
    EXPECT_EQ(layout.PlugConnections(), expected);

    // A new connection mode numbers anew and puts every address back to 0.
    layout.SetMode(0);
    EXPECT_EQ(Numbers(layout, 2, true), "1* 2 3 4");
    EXPECT_EQ(layout.Record(2, 4).plugAddress, 0);
    EXPECT_EQ(layout.Validate().status, Check::DuplicateHead);
}

TEST(ModuleConnectionLayoutTest, UnitsAlongTheChainInterleaveChains)
{
    struct Case {
        const char* name;
        ModuleConnectionLayout::Inputs box;
        int mode;
        std::string numbers;  // of row 1 (modes 0/1) or column 1 (modes 2/3)
        std::vector<PlugConnection> chains;
    };
    const Case cases[] = {
        {"row unit D=2, left to right", Box(4, 1, 2, UnitShape::Row), 0, "1* 1* 2 2",
         {{0, Columns({1, 3}, 1)}, {1, Columns({2, 4}, 1)}}},
        {"row unit D=2, right to left", Box(4, 1, 2, UnitShape::Row), 1, "2 2 1* 1*",
         {{0, Columns({3, 1}, 1)}, {1, Columns({4, 2}, 1)}}},
        {"column unit D=3, bottom to top", Box(1, 6, 3, UnitShape::Column), 3, "2 2 2 1* 1* 1*",
         {{0, {{0, 3 * kH}, {0, 0}}}, {1, {{0, 4 * kH}, {0, kH}}}, {2, {{0, 5 * kH}, {0, 2 * kH}}}}},
        {"row unit across the chain: one chain per column", Box(2, 3, 2, UnitShape::Row), 2, "1* 2 3",
         {{0, {{0, 0}, {0, kH}, {0, 2 * kH}}}, {1, {{kW, 0}, {kW, kH}, {kW, 2 * kH}}}}},
        {"no modules per unit counts as one", Box(3, 1, 0, UnitShape::Row), 0, "1* 2 3", {{0, Columns({1, 2, 3}, 1)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleConnectionLayout layout(c.box);
        layout.SetMode(c.mode);
        EXPECT_EQ(Numbers(layout, 1, c.mode <= 1), c.numbers);
        EXPECT_EQ(ChainsOf(layout), c.chains);
    }
    EXPECT_EQ(ModuleConnectionLayout::ShapeOf(Box(4, 4, 2, UnitShape::Row)), UnitShape::Row);
    EXPECT_EQ(ModuleConnectionLayout::ShapeOf(Box(4, 4, 2, UnitShape::Column)), UnitShape::Column);
    ModuleConnectionLayout::Inputs square = Box(4, 4, 2);
    square.componentWidth = 2 * kW;
    square.componentHeight = 2 * kH;
    EXPECT_EQ(ModuleConnectionLayout::ShapeOf(square), UnitShape::Single);
}

TEST(ModuleConnectionLayoutTest, ManualRunsFollowTheModeAndMustCoverEveryModuleOnce)
{
    ModuleConnectionLayout layout(Box(5, 2));
    layout.SetManualMode(true);
    EXPECT_EQ(layout.CellColour(1, 1), 0x0000D7FFu) << "(255, 215, 0) until laid";
    EXPECT_EQ(layout.Record(1, 5).isHead, false);

    // Orientation: across two rows never; a row run only in modes 0/1; a single cell always.
    EXPECT_FALSE(layout.LayRun(1, 1, 2, 2, true, 0));
    layout.SetMode(2);
    EXPECT_FALSE(layout.LayRun(1, 1, 1, 3, true, 0));
    EXPECT_TRUE(layout.LayRun(1, 1, 2, 1, true, 3)) << "a column run in mode 2";
    EXPECT_TRUE(layout.LayRun(2, 2, 2, 2, true, 4));
    EXPECT_TRUE(layout.Record(2, 2).isHead);
    EXPECT_EQ(layout.Record(2, 2).chainNumber, 1);
    layout.SetMode(1);
    EXPECT_EQ(layout.Record(2, 2).plugAddress, 4) << "a mode change in manual mode keeps the runs";
    EXPECT_FALSE(layout.LayRun(1, 2, 1, 5, false, 0)) << "not every cell of the range selected";

    // Mode 1, columns 2-5 of row 1: column 5 heads the run, column 2 is number 4.
    ASSERT_TRUE(layout.LayRun(1, 2, 1, 5, true, 0));
    EXPECT_TRUE(layout.Record(1, 5).isHead);
    EXPECT_EQ(layout.Record(1, 2).chainNumber, 4);
    EXPECT_EQ(layout.CellColour(1, 5), ModuleConnectionLayout::PlugColour(0, true));

    // Not every module laid: refused, no connections.
    EXPECT_EQ(layout.Validate().status, Check::CountMismatch);
    EXPECT_TRUE(layout.PlugConnections().empty());

    ASSERT_TRUE(layout.LayRun(2, 3, 2, 5, true, 1));
    ASSERT_EQ(layout.Validate().status, Check::Correct);
    const std::vector<PlugConnection> expected = {
        {0, Columns({5, 4, 3, 2}, 1)},
        {1, Columns({5, 4, 3}, 2)},
        {3, {{0, 0}, {0, kH}}},
        {4, Columns({2}, 2)},
    };
    EXPECT_EQ(layout.PlugConnections(), expected);

    // Laying address 0 again returns its first run's modules to unassigned.
    ASSERT_TRUE(layout.LayRun(1, 4, 1, 5, true, 0));
    EXPECT_FALSE(layout.Record(1, 2).assigned);
    EXPECT_EQ(layout.Record(1, 2).chainNumber, 1);
    EXPECT_EQ(layout.CellColour(1, 2), 0x0000D7FFu);
    EXPECT_EQ(layout.Validate().status, Check::CountMismatch);

    // Turning manual mode off numbers automatically again for the current mode.
    layout.SetManualMode(false);
    EXPECT_EQ(Numbers(layout, 1, true), "5 4 3 2 1*");
    EXPECT_EQ(layout.Record(1, 4).plugAddress, 0);
}

TEST(ModuleConnectionLayoutTest, AModuleTakenByAnotherRunLeavesItsFormerRun)
{
    // 2 x 2: address 0 lays row 1, address 1 takes module (1, 2) as well, address 2 lays
    // (2, 1). Four modules counted in the runs, but (2, 2) is in none and (1, 2) would
    // be in two: the layout must not check as correct.
    ModuleConnectionLayout layout(Box(2, 2));
    layout.SetManualMode(true);
    layout.SetMode(0);
    ASSERT_TRUE(layout.LayRun(1, 1, 1, 2, true, 0));
    ASSERT_TRUE(layout.LayRun(1, 2, 1, 2, true, 1));
    ASSERT_TRUE(layout.LayRun(2, 1, 2, 1, true, 2));
    EXPECT_EQ(layout.Validate().status, Check::CountMismatch);
    EXPECT_EQ(layout.Record(1, 2).plugAddress, 1);
    EXPECT_TRUE(layout.Record(1, 1).isHead) << "the former run closes up behind the module";

    // A run that loses every module is dropped.
    ASSERT_TRUE(layout.LayRun(2, 2, 2, 2, true, 3));
    ASSERT_TRUE(layout.LayRun(1, 1, 1, 1, true, 4));
    ASSERT_EQ(layout.Validate().status, Check::Correct);
    const std::vector<PlugConnection> expected = {
        {1, {{kW, 0}}},
        {2, {{0, kH}}},
        {3, {{kW, kH}}},
        {4, {{0, 0}}},
    };
    EXPECT_EQ(layout.PlugConnections(), expected) << "address 0 lost both its modules and is gone";
}

TEST(ModuleConnectionLayoutTest, PlugColoursAndTheAddressCommand)
{
    EXPECT_EQ(ModuleConnectionLayout::PlugColour(0, true), 0x7D6DF2u);    // (242, 109, 125)
    EXPECT_EQ(ModuleConnectionLayout::PlugColour(0, false), 0x9D98F5u);   // (245, 152, 157)
    EXPECT_EQ(ModuleConnectionLayout::PlugColour(7, true), 0xF3BF00u);    // (0, 191, 243)
    EXPECT_EQ(ModuleConnectionLayout::PlugColour(17, false), 0xC19AF4u);  // row 1: (244, 154, 193)
    EXPECT_EQ(ModuleConnectionLayout::PlugColour(63, true), 0x4E6CF2u);   // row 15: (242, 108, 78)

    struct Case {
        uint32_t value3, value4;
        uint16_t v;
        uint32_t address;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {0x00120000, 0x00000034, 0x0156, 0, {19, 0, 0, 0, 0xA0, 0x12, 0x00, 0x34, 0x03, 0xFF, 0x56, 0xF3}},
        {0x11000000, 0x00002200, 0x0007, 5, {19, 0, 0, 0, 0xA0, 0x00, 0x22, 0x00, 0x17, 0xFF, 0x07, 0xF3}},
        {0, 0, 0xFFFF, 63, {19, 0, 0, 0, 0xA0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xF3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlugAddressCommand(c.value3, c.value4, c.v, c.address), c.bytes) << "address " << c.address;
}
