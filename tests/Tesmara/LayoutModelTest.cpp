// The LED layout page's model: LED counts, pixel decomposition, the manual walk of
// the first pass and the walk generated from it (passes, data groups, row starts,
// virtual entries), the regular work area, and the exec-point section it writes.

#include "Tesmara/layout/LayoutModel.h"
#include "Tesmara/layout/LayoutViewport.h"

#include <gtest/gtest.h>

#include <set>

using namespace tesmara;

namespace {

// The position follows from the colour: colours 0, 1 and 2 stand at x 4, 24 and 44. Each is 16
// wide, so they lie side by side with 4 free between them, and the last ends at 60.
CellLed Led(uint16_t colour, uint16_t parallel = 0)
{
    CellLed led;
    led.colour = colour;
    led.parallelGroup = parallel;
    led.width = led.height = 16;
    led.x = static_cast<uint16_t>(4 + 20 * colour);
    led.y = 8;
    return led;
}

// A module whose every variant holds one red, one green and one blue LED.
struct Module {
    Module(uint16_t columns, uint16_t rows) : model(data, columns, rows)
    {
        for (auto& list : data.variants)
            list = {Led(0), Led(1), Led(2)};
        data.BuildCells(columns, rows);
        for (LayoutCell& cell : data.cells)
            cell.inWorkArea = 1;
    }
    // Members are initialised in the order they are declared, so `data` must stay above `model`:
    // the model's constructor takes it. The tests change `data` directly and expect the model to
    // see the change.
    ModuleLayoutData data;
    LayoutModel model;
};

// `pointsPerGroup` is the module's area divided by the data groups, without the remainder: 8 x 4
// cells in 2 groups give 16, in 3 groups 10. `groups` must not be 0. A test whose walk covers only
// part of the module has to overwrite the value.
WalkParameters Params(uint16_t width, uint16_t height, uint16_t scans, uint16_t groups, uint16_t pass,
                      std::vector<uint16_t> colours = {0})
{
    WalkParameters p;
    p.width = width;
    p.height = height;
    p.scans = scans;
    p.dataGroups = groups;
    p.pointsPerGroup = static_cast<uint16_t>(width * height / groups);
    p.passLength = pass;
    p.channelColours = std::move(colours);
    return p;
}

// The lines (rows, or columns when `columns`) a row of the walk lies on.
std::set<int> Lines(const ExecPointRow& row, bool columns)
{
    // A set drops repeats, so comparing the result with a one-element set also proves that no
    // point of the row strays to another line. Virtual entries are not skipped; their row or
    // column counts too.
    std::set<int> lines;
    for (const ExecPoint& p : row.points)
        lines.insert(columns ? p.column : p.row);
    return lines;
}

TEST(LayoutModel, LedsAreCountedPerColourAndParallelGroup)
{
    // An entry reads colour, parallel group, count. The two reds of group 0 add up to {0, 0, 2},
    // while the red of group 3 gets an entry of its own. The vectors are compared element by
    // element, so the order of the entries is checked as well.
    const auto counts = LayoutModel::CountLeds({Led(0), Led(1), Led(0), Led(0, 3)});
    const std::vector<LedCountEntry> expected = {{0, 0, 2}, {1, 0, 1}, {0, 3, 1}};
    EXPECT_EQ(counts, expected);
    EXPECT_TRUE(LayoutModel::CountLeds({}).empty());
}

TEST(LayoutModel, DecompositionShowsAColourInTheVariantsItsModeNames)
{
    // mode of green -> the variants (A B C D) whose cells show the green LED
    const struct { uint32_t mode; std::array<bool, 4> shown; } cases[] = {
        {0, {true, true, true, true}},    {1, {true, false, false, true}}, {2, {false, true, true, false}},
        {5, {true, false, false, false}}, {6, {false, true, false, false}}, {7, {false, false, true, false}},
        {8, {false, false, false, true}}, {9, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        // A fresh module for each mode keeps one mode's visibility from reaching the next case. At
        // 4 x 4 cells, each of the four variants occurs four times.
        Module m(4, 4);
        m.model.ApplyPixelDecomposition(0, c.mode, 9);
        for (const LayoutCell& cell : m.data.cells) {
            ASSERT_EQ(cell.leds.size(), 3u);
            // Variants count from 1, row by row within a 2 x 2 block, hence the -1. Cell (1, 0)
            // has variant 2 and is looked up as B; cell (1, 1) has variant 4, D.
            EXPECT_EQ(bool(cell.leds[1].visible), c.shown[cell.variant - 1])
                << "mode " << c.mode << " cell " << cell.column << "," << cell.row;
            EXPECT_TRUE(cell.leds[0].visible) << "red under TU shows everywhere";
            EXPECT_FALSE(cell.leds[2].visible) << "blue under N shows nowhere";
            EXPECT_EQ(cell.leds[1].dim, 1) << "the cells take dimmed copies";
            EXPECT_EQ(cell.leds[1].decompositionTag, c.mode);
        }
        EXPECT_EQ(m.data.decomposition, (std::array<uint8_t, 3>{0, uint8_t(c.mode), 9}));
    }
    Module m(2, 2);
    // Mode 6 shows green in B alone, so it is hidden in cell 0, which is an A. Mode 12 must then
    // not bring it back.
    m.model.ApplyPixelDecomposition(0, 6, 0);
    m.model.ApplyPixelDecomposition(0, 12, 0);
    EXPECT_FALSE(m.data.cells[0].leds[1].visible) << "a mode above 9 leaves the visibility as it was";
}

TEST(LayoutModel, ADecomposedPointMovesIntoItsPlaceOfTheDoubledGrid)
{
    // The point (3, 2) becomes the 2 x 2 block starting at (6, 4), and the colour's mode picks the
    // place: 5 is A at (6, 4), 6 is B at (7, 4), 7 is C at (6, 5), 8 is D at (7, 5). Modes 1 and 2
    // name two places, so `firstRed` decides for red: under mode 1, true gives D and false gives
    // A.
    const struct { std::array<uint32_t, 3> modes; int colour; bool firstRed; std::pair<int, int> at; } cases[] = {
        {{1, 6, 7}, 1, false, {7, 4}},  // green (3, 2)
        {{1, 6, 7}, 0, true, {7, 5}},   {{1, 6, 7}, 0, false, {6, 4}}, {{1, 6, 7}, 2, false, {6, 5}},
        {{1, 7, 6}, 1, false, {6, 5}},  {{2, 5, 8}, 2, false, {7, 5}}, {{2, 8, 5}, 0, true, {6, 5}},
        {{0, 0, 0}, 1, false, {3, 2}},  // no decomposition keeps the point
        {{1, 6, 7}, 4, false, {3, 2}},  // nor does a virtual entry move
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayoutModel::DecomposedPosition(c.modes, c.colour, c.firstRed, 3, 2), c.at)
            << c.modes[0] << c.modes[1] << c.modes[2] << " colour " << c.colour;
}

// The first pass of each case is walked cell by cell; the rest is generated.
TEST(LayoutModel, WalkGenerationPlacesPassesAndDataGroupsAlongTheFirstPassEdge)
{
    struct Case {
        const char* name;
        uint16_t columns, rows, scans, groups;
        std::vector<std::pair<int, int>> pass;
        bool supported;
        // per generated group, per row: the line (row, or column for a vertical walk)
        std::vector<std::vector<int>> lines;
        bool vertical;
    };
    // Both ends are included, so rowOf(0, 0, 7) has eight points. `columnOf` takes a count instead
    // and stops at rows - 1.
    auto rowOf = [](int row, int from, int to) {
        std::vector<std::pair<int, int>> points;
        for (int c = from; c <= to; ++c)
            points.emplace_back(c, row);
        return points;
    };
    auto columnOf = [](int column, int rows) {
        std::vector<std::pair<int, int>> points;
        for (int r = 0; r < rows; ++r)
            points.emplace_back(column, r);
        return points;
    };
    // Seven points along the top and an eighth at (6, 1): as long as a full row, but it touches
    // the corner (0, 0) and never (7, 0). The pass therefore completes, and only the generation is
    // refused.
    std::vector<std::pair<int, int>> oneCorner = rowOf(0, 0, 6);
    oneCorner.emplace_back(6, 1);
    const Case cases[] = {
        {"top edge, 2 scans, 2 data groups", 8, 4, 2, 2, rowOf(0, 0, 7), true, {{0, 1}, {2, 3}}, false},
        {"bottom edge walks upwards", 8, 4, 2, 1, rowOf(3, 0, 7), true, {{3, 2}}, false},
        {"bottom edge, data groups upwards", 8, 4, 2, 2, rowOf(3, 0, 7), true, {{3, 2}, {1, 0}}, false},
        {"right edge walks leftwards", 4, 8, 4, 1, columnOf(3, 8), true, {{3, 2, 1, 0}}, true},
        {"left edge walks rightwards", 4, 8, 2, 2, columnOf(0, 8), true, {{0, 1}, {2, 3}}, true},
        {"one corner only", 8, 4, 2, 2, oneCorner, false, {}, false},
        {"a data group off the module", 8, 4, 2, 3, rowOf(0, 0, 7), false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Module m(c.columns, c.rows);
        WalkParameters p = Params(c.columns, c.rows, c.scans, c.groups, uint16_t(c.pass.size()), {0, 1});
        // The cases need not fill the module, so the size comes from the pass: 8 points x 2 scans
        // make 16 per data group. Three such groups would need six rows where the module has four,
        // which is why the last case is not supported.
        p.pointsPerGroup = static_cast<uint16_t>(c.pass.size() * c.scans);
        m.model.SetParameters(p);
        LayoutModel::Step last{};
        for (auto [x, y] : c.pass)
            last = m.model.WalkTo(x, y);
        // Completing the pass and generating the rest are separate results. The last step reports
        // PassComplete even when nothing can be generated, so callers have to ask
        // GenerationSupported as well.
        EXPECT_EQ(last, LayoutModel::Step::PassComplete);
        EXPECT_EQ(m.model.GenerationSupported(), c.supported);
        EXPECT_EQ(m.data.walkFinished, c.supported);
        if (!c.supported) {
            EXPECT_TRUE(m.data.groups.empty());
            // After a pass that cannot be continued, a further cell is turned down with its own
            // answer, even one that was never walked.
            EXPECT_EQ(m.model.WalkTo(c.columns - 1, c.rows - 1), LayoutModel::Step::NotSupported);
            continue;
        }
        // two channels per data group
        ASSERT_EQ(m.data.groups.size(), c.lines.size() * 2);
        for (size_t g = 0; g < m.data.groups.size(); ++g) {
            const ExecPointGroup& group = m.data.groups[g];
            EXPECT_EQ(group.index, g);
            // The groups are ordered by data group first and channel second. Group 3 thus belongs
            // to data group 3 / 2 = 1 and shows colour 3 % 2 = 1, while groups 2 and 3 share the
            // same lines.
            const std::vector<int>& expected = c.lines[g / 2];
            ASSERT_EQ(group.rows.size(), expected.size());
            for (size_t r = 0; r < expected.size(); ++r) {
                const ExecPointRow& row = group.rows[r];
                EXPECT_EQ(row.value, r + 1);
                EXPECT_EQ(Lines(row, c.vertical), std::set<int>{expected[r]}) << "group " << g << " row " << r;
                ASSERT_EQ(row.points.size(), c.pass.size());
                // stored in reverse: the point walked last comes first
                EXPECT_EQ(row.points.front().positionInRow, c.pass.size());
                EXPECT_EQ(row.points.back().positionInRow, 1);
                EXPECT_EQ(row.points.front().colour, g % 2);
            }
        }
    }
}

TEST(LayoutModel, RowStartsPlaceTheFurtherPassesWhereverTheUserPutThem)
{
    Module m(8, 6);
    // Three scans of eight points leave two passes to place after the first. Once the first pass
    // is complete, WalkTo no longer records points but takes each cell as the start of a row.
    m.model.SetParameters(Params(8, 6, 3, 1, 8));
    for (int c = 0; c < 8; ++c)
        m.model.WalkTo(c, 0);
    EXPECT_EQ(m.model.WalkTo(0, 0), LayoutModel::Step::Refused) << "a walked cell starts no row";
    EXPECT_EQ(m.model.WalkTo(0, 2), LayoutModel::Step::RowStartAdded);
    EXPECT_EQ(m.model.WalkTo(0, 5), LayoutModel::Step::RowStartAdded);
    EXPECT_EQ(m.model.WalkTo(0, 3), LayoutModel::Step::WalkComplete) << "scan rows - 1 starts are all there is";
    ASSERT_TRUE(m.model.GenerateWalk(true));
    ASSERT_EQ(m.data.groups.size(), 1u);
    // The starts at rows 2 and 5 skip rows 1, 3 and 4, so these lines can only come from the
    // user's starts and not from stepping row by row from the edge.
    const auto& rows = m.data.groups[0].rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Lines(rows[0], false), std::set<int>{0});
    EXPECT_EQ(Lines(rows[1], false), std::set<int>{2});
    EXPECT_EQ(Lines(rows[2], false), std::set<int>{5});

    Module crooked(8, 6);
    crooked.model.SetParameters(Params(8, 6, 3, 1, 8));
    for (int c = 0; c < 8; ++c)
        crooked.model.WalkTo(c, 0);
    // The first pass began in column 0, so the start at (1, 2) does not fit it. One such start is
    // enough: the valid one at (0, 4) does not rescue the walk, and after the refusal there are no
    // groups and `walkFinished` is off.
    crooked.model.WalkTo(1, 2);
    crooked.model.WalkTo(0, 4);
    EXPECT_FALSE(crooked.model.GenerateWalk(true)) << "a row start off the first pass's column";
    EXPECT_TRUE(crooked.data.groups.empty());
    EXPECT_FALSE(crooked.data.walkFinished);
}

TEST(LayoutModel, VirtualEntriesLengthenEveryRowAndTheFileKeepsThem)
{
    Module m(32, 2);
    m.model.SetParameters(Params(32, 2, 2, 1, 32));
    for (int c = 0; c < 10; ++c)
        m.model.WalkTo(c, 0);
    // Ten cells are walked before the four virtual entries go in. The calls with 0 and -2 add
    // nothing, as the total of 36 = 32 + 4 shows. Virtual entries do not use up the pass: the
    // other 22 cells can still be walked.
    m.model.AppendVirtualPoints(4);
    m.model.AppendVirtualPoints(0);
    m.model.AppendVirtualPoints(-2);
    for (int c = 10; c < 32; ++c)
        m.model.WalkTo(c, 0);
    int size = 0, virtuals = 0;
    ASSERT_TRUE(m.model.VirtualPointCounts(size, virtuals));
    EXPECT_EQ(size, 36);
    EXPECT_EQ(virtuals, 4);

    ASSERT_TRUE(m.model.GenerateWalk(true));
    // The run {10, 4} means four virtual entries after ten real points. Generation adds them to
    // every scan row, so the group grows by 4 x 2 to 72 points and the pass from 32 to 36.
    EXPECT_EQ(m.model.Parameters().virtualRuns, (std::vector<std::pair<uint16_t, uint16_t>>{{10, 4}}));
    EXPECT_EQ(m.model.Parameters().pointsPerGroup, 64 + 4 * 2);
    EXPECT_EQ(m.model.Parameters().passLength, 36);
    ASSERT_EQ(m.data.groups.size(), 1u);
    const ExecPointGroup& group = m.data.groups[0];
    EXPECT_EQ(group.pointsPerRow, 36);
    ASSERT_EQ(group.rows.size(), 2u);
    for (const ExecPointRow& row : group.rows) {
        // With virtual entries, `value` holds the length of the row, the same for both rows. In a
        // walk without them it is the row's number, counted from 1.
        EXPECT_EQ(row.value, 36);
        // The entry walked at index w is stored at 35 - w. The virtual entries 10 to 13 therefore
        // end up at 25 down to 22, and the first point walked, in column 0, is the last one
        // stored.
        ASSERT_EQ(row.points.size(), 36u);
        // walking order 0-9 real, 10-13 virtual, 14-35 real; stored reversed
        for (size_t i = 0; i < 36; ++i)
            EXPECT_EQ(row.points[i].colour == 4, i >= 22 && i <= 25) << i;
        EXPECT_EQ(row.points[0].column, 31);
        EXPECT_EQ(row.points[35].column, 0);
    }
    EXPECT_EQ(Lines(group.rows[1], false), std::set<int>{1});

    // The section is read back with the module's own size, 32 x 2. Comparing the groups covers the
    // virtual entries too, which have to survive as entries of colour 4.
    platform::CArchive out = platform::CArchive::ForStoring();
    m.data.Write(out);
    platform::CArchive back = platform::CArchive::ForLoading(out.Bytes());
    design::DesignStream in(back);
    ModuleLayoutData read;
    ASSERT_TRUE(read.Read(in, 32, 2));
    EXPECT_EQ(read.groups, m.data.groups);
}

TEST(LayoutModel, AStepTheHardwareDoesNotTakeRecordsNothing)
{
    Module m(4, 1);
    m.model.SetParameters(Params(4, 1, 1, 1, 4, {0, 1, 2}));
    std::vector<uint16_t> lit;
    bool answer = false;
    // The lambda captures `lit` and `answer` by reference, so the test can change the hardware's
    // reply between two steps without setting a new sender.
    m.model.SetSender([&](uint16_t n) {
        lit.push_back(n);
        return answer;
    });
    // The sender is asked before anything is recorded. When it answers false, the point number,
    // the flat walk and the cell's mark all stay as they were, so the same step can simply be
    // repeated.
    EXPECT_EQ(m.model.WalkTo(0, 0), LayoutModel::Step::SendFailed);
    EXPECT_EQ(m.model.NextPointNumber(), 1);
    EXPECT_TRUE(m.model.FlatWalk().empty());
    EXPECT_FALSE(m.data.cells[0].ownPicture);
    answer = true;
    EXPECT_EQ(m.model.WalkTo(0, 0), LayoutModel::Step::PointRecorded);
    // The number sent is the one that comes next once the step is done: recording point 1 sends 2.
    // As the first attempt recorded nothing, the second sends 2 again, not 3.
    EXPECT_EQ(lit, (std::vector<uint16_t>{2, 2})) << "the same chain position is asked for again";
    // There is one template per channel. A single step adds the same cell to each of them, and the
    // entries differ in colour and channel.
    ASSERT_EQ(m.model.Templates().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const ExecPoint& p = m.model.Templates()[i].rows.back().points.at(0);
        EXPECT_EQ(p.colour, int(i));
        EXPECT_EQ(p.channel, i);
        EXPECT_EQ(p.positionInRow, 1);
        EXPECT_EQ(p.variant, 1);
    }
    EXPECT_EQ(m.model.FlatWalk().size(), 1u) << "the flat walk holds the first channel's points";
}

TEST(LayoutModel, ArrowKeysWalkToNeighboursAndStopAtTheEdge)
{
    Module m(3, 2);
    // A pass of six points cannot be completed by the three points walked here, so each new cell
    // gives PointRecorded.
    m.model.SetParameters(Params(3, 2, 1, 1, 6));
    EXPECT_EQ(m.model.WalkToward(LayoutModel::Direction::Up), LayoutModel::Step::PointRecorded)
        << "with no current cell the first cell is taken";
    EXPECT_EQ(m.model.CurrentCell(), 0u);
    EXPECT_EQ(m.model.WalkToward(LayoutModel::Direction::Left), LayoutModel::Step::Moved)
        << "no neighbour: the walked cell stays current and nothing is recorded";
    EXPECT_EQ(m.model.NextPointNumber(), 2);
    EXPECT_EQ(m.model.WalkToward(LayoutModel::Direction::Right), LayoutModel::Step::PointRecorded);
    EXPECT_EQ(m.model.CurrentCell(), m.model.CellAt(1, 0));
    // The selection follows the current cell: taking a new one also clears the mark on the cell
    // just left. CellAt returns an optional, which has a value here because (1, 0) lies on the
    // module.
    EXPECT_TRUE(m.data.cells[*m.model.CellAt(1, 0)].selected);
    EXPECT_FALSE(m.data.cells[0].selected);
    EXPECT_EQ(m.model.WalkToward(LayoutModel::Direction::Down), LayoutModel::Step::PointRecorded);
    EXPECT_EQ(m.model.CurrentCell(), m.model.CellAt(1, 1));
}

TEST(LayoutModel, AStepBackUndoesTheLastRowStartVirtualEntriesOrPoint)
{
    Module m(4, 2);
    m.model.SetParameters(Params(4, 2, 2, 1, 4, {0, 1}));
    std::vector<uint16_t> lit;
    bool answer = true;
    m.model.SetSender([&](uint16_t n) {
        lit.push_back(n);
        return answer;
    });
    EXPECT_EQ(m.model.StepBack(), LayoutModel::Step::Moved) << "nothing walked";
    EXPECT_TRUE(lit.empty());
    // Three of the four points leave the pass open. That matters here, because completing it would
    // generate a walk and turn further cells into row starts.
    for (int c = 0; c < 3; ++c)
        m.model.WalkTo(c, 0);
    m.model.AppendVirtualPoints(2);
    lit.clear();
    // One step back removes both virtual entries together, and the next one already reaches a
    // point. The hardware is not asked, since no real point changes.
    EXPECT_EQ(m.model.StepBack(), LayoutModel::Step::SteppedBack);
    EXPECT_EQ(m.model.FlatWalk().size(), 3u) << "the virtual entries go first, the points stay";
    EXPECT_TRUE(lit.empty());

    answer = false;
    // Taking back a point does ask the hardware, and again before anything changes. On a refusal
    // the next number stays 4 and the cell keeps its own picture.
    EXPECT_EQ(m.model.StepBack(), LayoutModel::Step::SendFailed);
    EXPECT_EQ(m.model.NextPointNumber(), 4);
    EXPECT_TRUE(m.data.cells[*m.model.CellAt(2, 0)].ownPicture);
    answer = true;
    lit.clear();
    EXPECT_EQ(m.model.StepBack(), LayoutModel::Step::SteppedBack);
    EXPECT_EQ(lit, std::vector<uint16_t>{3}) << "the hardware lights point 3 again";
    EXPECT_EQ(m.model.NextPointNumber(), 3);
    EXPECT_FALSE(m.data.cells[*m.model.CellAt(2, 0)].ownPicture);
    // Both channels' templates must shrink together, here from three points to two, or the
    // channels would no longer describe the same cells.
    for (const ExecPointGroup& t : m.model.Templates())
        EXPECT_EQ(t.rows.back().points.size(), 2u);

    m.model.WalkTo(2, 0);
    EXPECT_EQ(m.model.WalkTo(3, 0), LayoutModel::Step::PassComplete);
    EXPECT_TRUE(m.data.walkFinished);
    // The steps are undone in reverse order. With the pass complete and one row start placed, the
    // first step back removes just the start; the second takes the pass's last point and drops the
    // generated walk with it.
    EXPECT_EQ(m.model.WalkTo(0, 1), LayoutModel::Step::RowStartAdded);
    EXPECT_EQ(m.model.StepBack(), LayoutModel::Step::SteppedBack);
    EXPECT_TRUE(m.model.RowStarts().empty());
    EXPECT_FALSE(m.data.cells[*m.model.CellAt(0, 1)].ownPicture);
    EXPECT_EQ(m.model.StepBack(), LayoutModel::Step::SteppedBack) << "then the pass's last point";
    EXPECT_FALSE(m.data.walkFinished) << "the walk generated from the complete pass is gone";
    EXPECT_TRUE(m.data.groups.empty());

    // Walked again to the end, the pass has no virtual entries left over from the step back.
    m.model.WalkTo(3, 0);
    ASSERT_TRUE(m.model.GenerateWalk(true));
    EXPECT_TRUE(m.model.Parameters().virtualRuns.empty());
    EXPECT_EQ(m.data.groups.at(0).pointsPerRow, 4);
    EXPECT_EQ(m.data.groups.at(0).rows.at(0).points.size(), 4u);
}

TEST(LayoutModel, RegularWorkAreaNeedsAFullRectangleAndAWalkThatFillsIt)
{
    // The top row of four points and three scans make 12 points, exactly the 4 x 3 cells. Each
    // case below spoils one condition of this setup.
    auto walked = [](Module& m) {
        m.model.SetParameters(Params(4, 3, 3, 1, 4, {0, 1, 2}));
        for (int c = 0; c < 4; ++c)
            m.model.WalkTo(c, 0);
    };
    Module whole(4, 3);
    walked(whole);
    EXPECT_TRUE(whole.model.CheckRegularWorkArea());

    Module missing(4, 3);
    walked(missing);
    missing.data.cells[*missing.model.CellAt(2, 1)].inWorkArea = 0;
    EXPECT_FALSE(missing.model.CheckRegularWorkArea());

    Module decomposed(4, 3);
    walked(decomposed);
    // Only blue gets a mode other than 0. Decomposing a single colour is already enough to make
    // the area irregular.
    decomposed.model.ApplyPixelDecomposition(0, 0, 1);
    EXPECT_FALSE(decomposed.model.CheckRegularWorkArea());

    Module twoReds(4, 3);
    // The second red goes into variant A alone and has a parallel group of its own, yet it still
    // counts as a repeated colour.
    twoReds.data.variants[0].push_back(Led(0, 2));
    walked(twoReds);
    EXPECT_FALSE(twoReds.model.CheckRegularWorkArea()) << "two red entries in a cell";

    // All cells are in the work area, but no parameters are set and no pass is walked. The
    // rectangle by itself does not satisfy the check.
    Module unwalked(4, 3);
    EXPECT_FALSE(unwalked.model.CheckRegularWorkArea());
}

// One group of two rows of three points, laid out by hand.
TEST(ExecPointSection, AFinishedWalkHasTheseBytes)
{
    ModuleLayoutData data;
    data.BuildCells(3, 1);
    data.walkFinished = true;
    ExecPointGroup group{3, 7, 6, 1, {}};
    for (uint16_t r = 1; r <= 2; ++r) {
        ExecPointRow row{r, {}};
        // The points of the second scan row lie on row 1, although the module is only one row
        // high; they are written and read back unchanged. The bytes of 0x01020304 all differ, so a
        // wrong byte order shows up in the comparison.
        for (int16_t c = 0; c < 3; ++c)
            row.points.push_back({c, int16_t(r - 1), int16_t(c), uint32_t(0x01020304 + c), 2, 0,
                                  ModuleLayoutData::VariantAt(uint16_t(c), uint16_t(r - 1)), uint16_t(5 + c), 7, r});
        group.rows.push_back(row);
    }
    data.groups = {group};
    // The two flags are set on different cells, so exchanging them in the file would be noticed.
    data.cells[1].inWorkArea = 1;
    data.cells[2].selected = 1;

    std::string e;
    // Numbers are stored with the low byte first, and `u32` writes the low word first: 0x01020304
    // becomes 04 03 02 01.
    auto u16 = [&e](uint16_t v) { e += char(v & 0xFF), e += char(v >> 8); };
    auto u32 = [&u16](uint32_t v) { u16(uint16_t(v & 0xFFFF)), u16(uint16_t(v >> 16)); };
    e += "D4494FB0-8153-45de-9A42-02BE9D74F86B";
    e += '\x01';
    u16(1);                                   // groups
    u16(3), u16(7), u16(6), u16(2), e += '\x01';  // points per row, index, per group, rows, flag
    for (uint16_t r = 1; r <= 2; ++r) {
        u16(r);
        for (uint16_t c = 0; c < 3; ++c) {
            u16(c), u16(uint16_t(r - 1)), u16(c), u32(0x01020304 + c), u16(2), u16(0);
            // The variant is worked out here instead of calling VariantAt, so the test checks that
            // function too: columns 0, 1 and 2 give 1, 2, 1 on row 0 and 3, 4, 3 on row 1.
            u16(uint16_t(1 + c % 2 + 2 * ((r - 1) % 2)));
            u16(uint16_t(5 + c)), u16(7), u16(r), u16(uint16_t(5 + c));  // position, group, row, position again
        }
    }
    e += std::string(3, '\0');
    u16(0);
    u16(0), u16(65535), u16(0), u32(0);
    u16(0), u16(0), u16(0), u16(0);
    u16(3);
    for (uint16_t c = 0; c < 3; ++c) {
        u32(64), u32(64), u16(uint16_t(1 + c % 2)), u16(c), u16(0);
        e += char(c == 1), e += char(c == 2);
        e += '\0', u16(0);  // own picture (always 0 in the file), no LEDs
    }

    platform::CArchive out = platform::CArchive::ForStoring();
    data.Write(out);
    EXPECT_EQ(out.Bytes(), e);

    // Reading starts from the bytes built by hand and not from the written ones, so an error
    // shared by Write and Read cannot cancel itself out.
    platform::CArchive back = platform::CArchive::ForLoading(e);
    design::DesignStream in(back);
    ModuleLayoutData read;
    ASSERT_TRUE(read.Read(in, 3, 1));
    EXPECT_EQ(read.groups, data.groups);
    EXPECT_EQ(read.cells, data.cells);
}

TEST(ExecPointSection, ARangeKeepsItsPointsMovedByTheOriginAndBlanksTheOthers)
{
    ModuleLayoutData data;
    data.BuildCells(6, 2);
    data.walkFinished = true;
    ExecPointGroup group{3, 0, 3, 0, {}};
    ExecPointRow row{1, {}};
    // The position is taken from the size before the point is added, so columns 5, 1 and 4 get
    // positions 1, 2 and 3.
    for (int16_t column : {5, 1, 4})
        row.points.push_back({column, 1, 1, 7, 2, 0, 2, uint16_t(row.points.size() + 1), 0, 1});
    group.rows.push_back(row);
    data.groups = {group};
    // A kept cell is packed as column | row << 16, so column 5 on row 1 is 65541. Column 4 on row
    // 1 is left out on purpose and comes back as a virtual entry.
    const std::set<uint32_t> kept = {5u | 1u << 16, 1u | 1u << 16};

    platform::CArchive out = platform::CArchive::ForStoring();
    // The range starts at column 2, row 0 and is 3 x 2 cells. Column 5 is written as 5 - 2 = 3,
    // and column 1 would become -1 and is held at 0.
    data.WriteRange(out, 2, 0, 3, 2, kept);
    platform::CArchive back = platform::CArchive::ForLoading(out.Bytes());
    design::DesignStream in(back);
    ModuleLayoutData read;
    ASSERT_TRUE(read.Read(in, 3, 2)) << "a module of the range's size reads it";
    const auto& points = read.groups.at(0).rows.at(0).points;
    ASSERT_EQ(points.size(), 3u);
    // point -> (column, row, colour) written
    EXPECT_EQ((std::array{points[0].column, points[0].row, points[0].colour}), (std::array<int16_t, 3>{3, 1, 1}));
    EXPECT_EQ((std::array{points[1].column, points[1].row, points[1].colour}), (std::array<int16_t, 3>{0, 1, 1}))
        << "left of the origin: column 0";
    EXPECT_EQ((std::array{points[2].column, points[2].row, points[2].colour}), (std::array<int16_t, 3>{0, 0, 4}))
        << "not kept: a virtual entry";
    EXPECT_EQ(points[2].variant, 0);
    EXPECT_EQ(points[2].positionInRow, 3) << "positions stay";
    ASSERT_EQ(read.cells.size(), 6u);
    EXPECT_EQ(read.cells.back().column, 2);
    EXPECT_EQ(read.cells.back().row, 1);
    EXPECT_EQ(data.groups[0].rows[0].points[0].column, 5) << "the module's own walk is unchanged";

    platform::CArchive tooLarge = platform::CArchive::ForStoring();
    // Seven columns from column 0 do not fit the module's six, and the call throws instead of
    // cutting the range to size.
    EXPECT_ANY_THROW(data.WriteRange(tooLarge, 0, 0, 7, 2, kept));
}

TEST(LayoutViewport, ZoomStepsThroughSeventeenPitches)
{
    LayoutViewport view(10, 10);
    view.Resize({600, 400});
    EXPECT_FALSE(view.ZoomIn()) << "1.0 is the largest cell";
    EXPECT_EQ(view.PitchX(), 64);
    std::vector<int> pitches{view.PitchX()};
    while (view.ZoomOut())
        pitches.push_back(view.PitchX());
    // The divisor grows by 0.5 from 1.0 to 9.0, and the pitch is 64 divided by it, cut to a whole
    // number: 64 / 1.5 gives 42 and 64 / 2.5 gives 25. Neighbouring steps can therefore share a
    // pitch, such as 9 for both 6.5 and 7.0.
    EXPECT_EQ(pitches, (std::vector<int>{64, 42, 32, 25, 21, 18, 16, 14, 12, 11, 10, 9, 9, 8, 8, 7, 7}));
    EXPECT_DOUBLE_EQ(view.ZoomDivisor(), 9.0);
    EXPECT_EQ(view.PitchY(), 7);
    std::vector<int> back;
    while (view.ZoomIn())
        back.push_back(view.PitchX());
    EXPECT_EQ(back.back(), 64);
    EXPECT_EQ(back.size(), 16u);
}

TEST(LayoutViewport, ZoomKeepsTheModuleCentredOrItsMiddleInView)
{
    // columns, window width, zoom-outs before, then one more: expected offset after it
    // (too wide: moved from the offset before it)
    const struct { int columns, window, before; bool moved; int expectedOffset, expectedPitch; } cases[] = {
        {100, 1000, 0, true, -11 * 100, 42},                  // too wide: keeps its middle
        {10, 600, 15, false, (71 + 2000 - 8 - 600) / 2, 7},  // 8.5 -> 9.0 fits: centred
    };
    for (const auto& c : cases) {
        LayoutViewport view(c.columns, 4);
        view.Resize({c.window, 500});
        for (int i = 0; i < c.before; ++i)
            view.ZoomOut();
        // The offset has to be read before the last zoom. From pitch 64 to 42 each column loses 22
        // pixels, so the middle of 100 columns moves left by 11 x 100. In the centred case the 71
        // is 640 / 9 cut to a whole number, not ten pitches of 7.
        const int before = view.HorizontalOffset();
        ASSERT_TRUE(view.ZoomOut());
        EXPECT_EQ(view.HorizontalOffset(), (c.moved ? before : 0) + c.expectedOffset) << c.columns;
        EXPECT_EQ(view.PitchX(), c.expectedPitch);
    }
}

TEST(LayoutViewport, ScrollingStaysOnTheCanvas)
{
    LayoutViewport view(32, 16);
    view.Resize({816, 416});  // a view of 800 x 400 beside the rulers
    EXPECT_EQ(view.ContentWidth(), 32 * 64 + 2000 + 16);
    EXPECT_EQ(view.HorizontalOffset(), LayoutViewport::kMargin) << "wider than the view: its first column shows";
    EXPECT_EQ(view.VerticalOffset(), LayoutViewport::kMargin) << "taller than the view: its first row shows";
    // asked offset -> kept offset, for a canvas of 4048 x 3024 in an 800 x 400 view
    const struct { int asked, horizontal, vertical; } cases[] = {
        {-50, 0, 0}, {0, 0, 0}, {1234, 1234, 1234}, {3248, 3248, 2624}, {9999, 3248, 2624},
    };
    for (const auto& c : cases) {
        view.SetHorizontalOffset(c.asked);
        view.SetVerticalOffset(c.asked);
        EXPECT_EQ(view.HorizontalOffset(), c.horizontal) << c.asked;
        EXPECT_EQ(view.VerticalOffset(), c.vertical) << c.asked;
    }
    LayoutViewport tiny(1, 1);
    tiny.Resize({3000, 3000});
    tiny.SetHorizontalOffset(500);
    EXPECT_EQ(tiny.HorizontalOffset(), (2064 - 2984) / 2) << "a canvas smaller than the view stays centred";
}

TEST(LayoutViewport, APointOfTheWindowHitsTheCellUnderIt)
{
    LayoutViewport view(4, 3);
    view.Resize({400, 300});
    const QRect cell = view.CellRect(2, 1);
    // CellRect gives canvas coordinates while the hit test takes window coordinates, so each point
    // goes through ToWindow first. At pitch 64, an offset of 64 is the first pixel of the next
    // column. Points in the margin or on a ruler give (-1, -1).
    const QPoint inside = view.ToWindow(cell.topLeft() + QPoint(3, 3));
    EXPECT_EQ(view.CellAtWindow(inside), QPoint(2, 1));
    EXPECT_EQ(view.CellAtWindow(view.ToWindow(cell.topLeft() + QPoint(64, 0))), QPoint(3, 1)) << "right edge excluded";
    EXPECT_EQ(view.CellAtWindow(view.ToWindow(view.CellRect(0, 0).topLeft() - QPoint(1, 1))), QPoint(-1, -1));
    EXPECT_EQ(view.CellAtWindow({5, 200}), QPoint(-1, -1)) << "the ruler";
}

}  // namespace
