// The layout canvas built from the wizard's module record: the split of a walked
// module into the doubled templates, the whole walk built from those templates
// (passes, data groups, virtual padding), the walk moved onto the doubled grid of a
// decomposed module, and the walk reset.

#include "Tesmara/layout/LayoutModel.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace tesmara;

namespace {

using Points = std::vector<std::pair<int, int>>;

CellLed Led(uint16_t colour)
{
    CellLed led;
    led.colour = colour;
    led.width = led.height = 16;
    led.x = static_cast<uint16_t>(4 + 20 * colour);
    return led;
}

struct Module {
    Module(uint16_t columns, uint16_t rows) : model(data, columns, rows)
    {
        for (auto& list : data.variants)
            list = {Led(0), Led(1), Led(2)};
        data.BuildCells(columns, rows);
    }
    ModuleLayoutData data;
    LayoutModel model;
};

Points PointsOf(const ExecPointRow& row)
{
    Points points;
    for (const ExecPoint& p : row.points)
        points.emplace_back(p.column, p.row);
    return points;
}

// One channel's template with the first pass walked through `points`.
ExecPointGroup Template(uint16_t index, uint16_t colour, const Points& points, uint16_t perGroup)
{
    ExecPointGroup g;
    g.index = index;
    g.pointsPerRow = static_cast<uint16_t>(points.size());
    g.pointsPerGroup = perGroup;
    ExecPointRow row;
    row.value = 1;
    for (auto [x, y] : points) {
        ExecPoint p;
        p.column = static_cast<int16_t>(x);
        p.row = static_cast<int16_t>(y);
        p.colour = static_cast<int16_t>(colour);
        p.channel = index;
        p.group = index;
        p.rowValue = 1;
        p.positionInRow = static_cast<uint16_t>(row.points.size() + 1);
        row.points.push_back(p);
    }
    g.rows.push_back(std::move(row));
    return g;
}

Points Reversed(Points points)
{
    std::reverse(points.begin(), points.end());
    return points;
}

// Every point of one row of the module at (x, y) for x = 0 .. columns - 1, each
// followed by the same x on `other`, when other >= 0.
Points Interleaved(int columns, int first, int other)
{
    Points points;
    for (int x = 0; x < columns; ++x) {
        points.emplace_back(x, first);
        if (other >= 0)
            points.emplace_back(x, other);
    }
    return points;
}

TEST(ModuleRecord, ASplitModulesWalkDoublesTheTemplatesIntoTheRecord)
{
    struct Case {
        const char* name;
        uint16_t columns, rows, scans, groups, splitMode;
        Points expected;  // the doubled template's one row, in walking order
        uint16_t direction;
        Points pass = {};  // the first pass walked; none: along the top row
    };
    const Case cases[] = {
        // One pass per channel: the split mode says where the other half lies.
        {"mode 0: the half to the right, this one first", 4, 1, 1, 1, 0,
         {{0, 0}, {4, 0}, {1, 0}, {5, 0}, {2, 0}, {6, 0}, {3, 0}, {7, 0}}, 0},
        {"mode 2: the half to the right first", 4, 1, 1, 1, 2,
         {{4, 0}, {0, 0}, {5, 0}, {1, 0}, {6, 0}, {2, 0}, {7, 0}, {3, 0}}, 0},
        {"mode 1: the half below, this one first", 4, 1, 1, 1, 1,
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 0}, {3, 1}}, 1},
        {"mode 3: the half below first", 4, 1, 1, 1, 3,
         {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}, {3, 1}, {3, 0}}, 1},
        // Several passes: the walk's edge decides; the half beyond the edge comes first.
        {"a pass along the top: the half below", 4, 2, 2, 1, 0,
         {{0, 2}, {0, 0}, {1, 2}, {1, 0}, {2, 2}, {2, 0}, {3, 2}, {3, 0}}, 1},
        {"a pass along the bottom: the half above", 4, 2, 2, 1, 0,
         {{0, -1}, {0, 1}, {1, -1}, {1, 1}, {2, -1}, {2, 1}, {3, -1}, {3, 1}}, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {"a pass down the right side: the half to the left", 2, 4, 2, 1, 0,
         {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {-1, 2}, {1, 2}, {-1, 3}, {1, 3}}, 0, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {"a pass down the left side: the half to the right", 2, 4, 2, 1, 0,
         {{2, 0}, {0, 0}, {2, 1}, {0, 1}, {2, 2}, {0, 2}, {2, 3}, {0, 3}}, 0, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Module m(c.columns, c.rows);
        ModuleParameterRecord record;
        record.width = c.columns;
        record.height = c.rows;
        record.scans = c.scans;
        record.dataGroups = c.groups;
        record.pointsPerGroup = static_cast<uint16_t>(c.columns * c.rows / c.groups);
        record.passLength = static_cast<uint16_t>(record.pointsPerGroup / c.scans);
        record.channelColours = {0, 2};
        record.split = 1;
        record.splitMode = c.splitMode;
        record.splitDirection = 7;
        m.model.SetModuleRecord(&record);
        ASSERT_EQ(m.model.Templates().size(), 2u) << "a template per channel of the record";
        Points pass = c.pass;
        if (pass.empty())
            for (int x = 0; x < c.columns; ++x)
                pass.emplace_back(x, 0);
        for (size_t i = 0; i < pass.size(); ++i)
            ASSERT_EQ(m.model.WalkTo(pass[i].first, pass[i].second),
                      i + 1 == pass.size() ? LayoutModel::Step::PassComplete : LayoutModel::Step::PointRecorded);
        EXPECT_TRUE(record.groupTemplates.empty()) << "the step generates without splitting";
        ASSERT_TRUE(m.model.GenerateWalk(true));
        ASSERT_EQ(record.groupTemplates.size(), 2u);
        for (uint16_t channel = 0; channel < 2; ++channel) {
            const ExecPointGroup& t = record.groupTemplates[channel];
            EXPECT_EQ(t.index, channel);
            EXPECT_EQ(t.pointsPerRow, 2 * record.passLength);
            EXPECT_EQ(t.pointsPerGroup, 2 * record.pointsPerGroup);
            ASSERT_EQ(t.rows.size(), 1u);
            EXPECT_EQ(t.rows[0].value, 1);
            EXPECT_EQ(PointsOf(t.rows[0]), c.expected);
            for (const ExecPoint& p : t.rows[0].points)
                EXPECT_EQ(p.colour, record.channelColours[channel]);
        }
        EXPECT_EQ(record.splitDirection, c.direction);
        EXPECT_TRUE(m.data.walkFinished) << "the module's own walk is generated as well";
    }

    Module plain(4, 1);
    ModuleParameterRecord record;
    record.width = 4;
    record.height = 1;
    record.pointsPerGroup = record.passLength = 4;
    record.channelColours = {0};
    plain.model.SetModuleRecord(&record);
    plain.model.WalkTo(0, 0);
    plain.model.WalkTo(1, 0);
    plain.model.AppendVirtualPoints(1);
    plain.model.WalkTo(2, 0);
    plain.model.WalkTo(3, 0);
    ASSERT_TRUE(plain.model.GenerateWalk(true));
    EXPECT_TRUE(record.groupTemplates.empty()) << "a module that is not split leaves the templates";
    // What the wizard reads back: the pass and group lengthened by the virtual entry.
    EXPECT_EQ(record.virtualRuns, (std::vector<std::pair<uint16_t, uint16_t>>{{2, 1}}));
    EXPECT_EQ(record.pointsPerGroup, 5);
    EXPECT_EQ(record.passLength, 5);
}

// What BuildLayoutFromModule should make of a record: per group its header and per
// row its value and points, in the stored (reversed) order.
struct ExpectedGroup {
    uint16_t index, pointsPerRow, pointsPerGroup;
    std::vector<std::pair<uint16_t, Points>> rows;
};

void ExpectWalk(const ModuleLayoutData& data, const std::vector<ExpectedGroup>& expected,
                const std::vector<uint16_t>& colours)
{
    ASSERT_TRUE(data.walkFinished);
    ASSERT_EQ(data.groups.size(), expected.size());
    for (size_t g = 0; g < expected.size(); ++g) {
        SCOPED_TRACE(testing::Message() << "group " << g);
        const ExecPointGroup& got = data.groups[g];
        EXPECT_EQ(got.index, expected[g].index);
        EXPECT_EQ(got.pointsPerRow, expected[g].pointsPerRow);
        EXPECT_EQ(got.pointsPerGroup, expected[g].pointsPerGroup);
        EXPECT_EQ(got.flag, 0);
        ASSERT_EQ(got.rows.size(), expected[g].rows.size());
        for (size_t r = 0; r < got.rows.size(); ++r) {
            EXPECT_EQ(got.rows[r].value, expected[g].rows[r].first) << "row " << r;
            EXPECT_EQ(PointsOf(got.rows[r]), expected[g].rows[r].second) << "row " << r;
            for (const ExecPoint& p : got.rows[r].points)
                EXPECT_EQ(p.colour, colours[g % colours.size()]) << "row " << r;
        }
    }
}

TEST(ModuleRecord, TheWizardsSplitRecordBuildsTheWalkOfTheWholeModule)
{
    // An 8 x 4 module of 2 scan rows and 2 data groups, driven split with the module
    // below it: its walk is made by hand and split into the record.
    Module half(8, 4);
    ModuleParameterRecord record;
    record.width = 8;
    record.height = 4;
    record.scans = 2;
    record.dataGroups = 2;
    record.pointsPerGroup = 16;
    record.passLength = 8;
    record.channelColours = {1};
    record.split = 1;
    half.model.SetModuleRecord(&record);
    for (int x = 0; x < 8; ++x)
        half.model.WalkTo(x, 0);
    ASSERT_TRUE(half.model.GenerateWalk(true));
    ASSERT_EQ(record.splitDirection, 1);

    // The wizard doubles the height and the point counts for the split module; the
    // canvas of the whole module builds its walk from the doubled template.
    record.height = 8;
    record.pointsPerGroup = 32;
    record.passLength = 16;
    record.decomposition = {0, 0, 0};
    Module whole(8, 8);
    EXPECT_EQ(whole.model.BuildLayoutFromModule(record), 0);
    EXPECT_EQ(whole.model.ModuleRecord(), &record);
    ExpectWalk(whole.data,
               {
                   {0, 16, 32, {{1, Reversed(Interleaved(8, 4, 0))}, {2, Reversed(Interleaved(8, 5, 1))}}},
                   {1, 16, 32, {{1, Reversed(Interleaved(8, 6, 2))}, {2, Reversed(Interleaved(8, 7, 3))}}},
               },
               {1});
    // Each cell of the whole module is driven exactly once.
    std::set<std::pair<int, int>> driven;
    for (const ExecPointGroup& g : whole.data.groups)
        for (const ExecPointRow& row : g.rows)
            for (const ExecPoint& p : row.points)
                EXPECT_TRUE(driven.insert({p.column, p.row}).second) << p.column << "," << p.row;
    EXPECT_EQ(driven.size(), 64u);
    for (const LayoutCell& cell : whole.data.cells)
        EXPECT_EQ(cell.inWorkArea, 1);
    EXPECT_EQ(whole.model.Templates(), record.groupTemplates) << "the canvas keeps the record's templates";
}

TEST(ModuleRecord, BuildingFromARecordPadsTheVirtualOutputsAndRefusesAWalkOffTheModule)
{
    // A 6 x 2 module walked down its left edge, one column per scan row, with one
    // output without an LED after the first point of every pass.
    ModuleParameterRecord record;
    record.width = 6;
    record.height = 2;
    record.scans = 6;
    record.dataGroups = 1;
    record.pointsPerGroup = 12;
    record.passLength = 2;
    record.channelColours = {0, 1};
    record.virtualStart = 1;
    record.virtualCount = 1;
    record.decomposition = {0, 0, 9};
    record.groupTemplates = {Template(0, 0, {{0, 0}, {0, 1}}, 12), Template(1, 1, {{0, 0}, {0, 1}}, 12)};
    Module m(6, 2);
    ASSERT_EQ(m.model.BuildLayoutFromModule(record), 0);
    EXPECT_EQ(record.pointsPerGroup, 12 + 1 * 6);
    EXPECT_EQ(record.passLength, 3);
    std::vector<std::pair<uint16_t, Points>> rows;
    for (int x = 0; x < 6; ++x)
        rows.push_back({3, {{x, 1}, {x, 1}, {x, 0}}});  // the last point again at index 1, reversed
    ExpectWalk(m.data, {{0, 3, 18, rows}, {1, 3, 18, rows}}, {0, 1});
    EXPECT_EQ(m.data.decomposition, (std::array<uint8_t, 3>{0, 0, 9})) << "the record's modes are applied";
    EXPECT_FALSE(m.data.cells[0].leds[2].visible);

    const struct { const char* name; Points pass; uint16_t groups; } refused[] = {
        {"one corner only", {{0, 0}, {1, 0}, {1, 1}}, 1},
        {"a data group below the module", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}, 2},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        ModuleParameterRecord bad;
        bad.width = 3;
        bad.height = 2;
        bad.scans = 1;
        bad.dataGroups = c.groups;
        bad.pointsPerGroup = bad.passLength = static_cast<uint16_t>(c.pass.size());
        bad.channelColours = {0};
        bad.groupTemplates = {Template(0, 0, c.pass, bad.pointsPerGroup)};
        Module n(3, 2);
        n.data.walkFinished = true;
        n.data.groups = {Template(0, 0, {{0, 0}}, 1)};
        EXPECT_EQ(n.model.BuildLayoutFromModule(bad), -1);
        EXPECT_TRUE(n.data.groups.empty());
        EXPECT_FALSE(n.data.walkFinished);
    }
}

TEST(ModuleRecord, AWalkOfTheRealModuleMovesOntoTheDecomposedGrid)
{
    // Channels red, green, blue, red: under (1, 6, 7) the point (3, 2) of each goes
    // to its own place of the 2 x 2 block; the first red channel to (7, 5).
    ModuleParameterRecord record;
    record.width = 8;
    record.height = 6;
    record.channelColours = {0, 1, 2, 0};
    record.decomposition = {1, 6, 7};
    record.passLength = 9;
    record.pointsPerGroup = 27;
    std::vector<ExecPointGroup> walk;
    for (uint16_t i = 0; i < 4; ++i)
        walk.push_back(Template(i, record.channelColours[i], {{3, 2}, {0, 0}}, 2));
    ExecPointGroup virtualEntry = Template(4, 4, {{3, 2}}, 1);
    walk.push_back(virtualEntry);

    const struct { const char* name; uint32_t swap; std::vector<Points> points; std::vector<uint16_t> indices; } cases[] = {
        {"as walked", 0, {{{7, 5}, {1, 1}}, {{7, 4}, {1, 0}}, {{6, 5}, {0, 1}}, {{6, 4}, {0, 0}}, {{3, 2}}}, {0, 1, 2, 3, 4}},
        {"the two red channels change places", 1,
         {{{6, 4}, {0, 0}}, {{7, 4}, {1, 0}}, {{6, 5}, {0, 1}}, {{7, 5}, {1, 1}}, {{3, 2}}}, {3, 1, 2, 0, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.sameColourSwap = c.swap;
        Module m(16, 12);
        EXPECT_EQ(m.model.BuildWalkFromExecData(record, true, walk), 0);
        ASSERT_TRUE(m.data.walkFinished);
        ASSERT_EQ(m.data.groups.size(), 5u);
        for (size_t g = 0; g < 5; ++g) {
            const ExecPointGroup& got = m.data.groups[g];
            EXPECT_EQ(got.index, c.indices[g]) << g;
            EXPECT_EQ(got.pointsPerRow, 9) << "the record's pass length";
            EXPECT_EQ(got.pointsPerGroup, 27);
            ASSERT_EQ(got.rows.size(), 1u);
            EXPECT_EQ(got.rows[0].value, 1);
            EXPECT_EQ(PointsOf(got.rows[0]), c.points[g]) << g;
        }
        EXPECT_EQ(m.data.decomposition, (std::array<uint8_t, 3>{1, 6, 7}));
        for (const LayoutCell& cell : m.data.cells)
            ASSERT_EQ(cell.inWorkArea, 1);
    }

    // The walk given may be the data's own walk.
    Module same(16, 12);
    same.data.groups = walk;
    record.sameColourSwap = 0;
    same.model.BuildWalkFromExecData(record, true, same.data.groups);
    EXPECT_EQ(PointsOf(same.data.groups[1].rows[0]), (Points{{7, 4}, {1, 0}}));

    Module untouched(16, 12);
    untouched.data.groups = walk;
    EXPECT_EQ(untouched.model.BuildWalkFromExecData(record, false, walk), 0);
    EXPECT_EQ(untouched.model.ModuleRecord(), &record);
    EXPECT_EQ(untouched.data.groups, walk) << "without doIt only the record is taken";
    EXPECT_FALSE(untouched.data.walkFinished);
    EXPECT_EQ(untouched.data.decomposition, (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST(ModuleRecord, AWalkResetForgetsTheWalkAndDimsEveryWalkedCellAgain)
{
    Module m(4, 2);
    WalkParameters p = WalkParameters::ForModule(4, 2, 2, 1, {0});
    m.model.SetParameters(p);
    for (int x = 0; x < 4; ++x)
        m.model.WalkTo(x, 0);
    ASSERT_TRUE(m.data.walkFinished);
    for (LayoutCell& cell : m.data.cells)
        cell.leds[0].dim = 0;  // lit as the hardware walk designated them
    m.model.SetManualWalkingMode(true);
    m.model.SetHardwareBusy(true);

    m.model.ResetWalk();
    EXPECT_FALSE(m.data.walkFinished);
    EXPECT_TRUE(m.data.groups.empty());
    EXPECT_FALSE(m.model.ManualWalkingMode());
    EXPECT_FALSE(m.model.HardwareBusy()) << "the next walking key is taken";
    for (const LayoutCell& cell : m.data.cells) {
        SCOPED_TRACE(testing::Message() << cell.column << "," << cell.row);
        EXPECT_EQ(cell.ownPicture, 0);
        // The walked cells of row 0 are dimmed again; the others were not walked.
        EXPECT_EQ(cell.leds[0].dim, cell.row == 0 ? 1 : 0);
    }
    platform::CArchive out = platform::CArchive::ForStoring();
    m.data.Write(out);
    ASSERT_GT(out.Bytes().size(), 36u);
    EXPECT_EQ(out.Bytes()[36], 0) << "the file holds no walk";
}

}  // namespace
