// The connection rule and the order of the boxes along the cable, as a table of
// layouts that pass and layouts that fail.
#include "ScreenSamples.h"

#include "Vesperon/model/ConnectionOrder.h"

#include <gtest/gtest.h>

using namespace vesperon;

namespace {

struct Join {
    size_t from, to;  // positions in boxItems; connector 1 of `from` to connector 2 of `to`
};

struct Layout {
    const char* what;
    std::vector<uint16_t> xs;  // one box per entry at (x, 0), 100 pixels wide, 50 high
    std::vector<Join> joins;
    ConnectionVerdict verdict;
    std::vector<int32_t> order;  // box numbers along the chain
    int32_t width = 0;
    size_t offending = kNoPosition;
};

LargeScreenModel Build(const Layout& l)
{
    LargeScreenModel m;
    const auto d = vesperontest::SampleDesign(100, 50, {2, 25}, {98, 25}, 1);
    for (uint16_t x : l.xs)
        m.AddBox(d, x, 0);
    for (const auto& j : l.joins)
        EXPECT_TRUE(m.AddLine(j.from, 1, j.to, 2, {{0, 0}, {1, 1}})) << l.what;
    return m;
}

}  // namespace

TEST(ConnectionOrderTest, RuleAndOrderOverLayouts)
{
    using V = ConnectionVerdict;
    const std::vector<Layout> layouts = {
        {"empty canvas", {}, {}, V::Empty, {}},
        {"one box without lines", {100}, {}, V::Complete, {1}, 200},
        {"two joined boxes: the first added first", {0, 100}, {{1, 0}}, V::Complete, {1, 2}, 200},
        // A-B-C added as B (1), C (2), A (3); A.1 -> B.2, B.1 -> C.2: the end boxes
        // are C and A in list order, so the walk starts at C.
        {"chain added out of order", {100, 200, 0}, {{2, 0}, {0, 1}}, V::Complete, {2, 1, 3}, 300},
        {"right edge measured from 0", {100, 200}, {{0, 1}}, V::Complete, {1, 2}, 300},
        {"closed ring", {0, 100, 200}, {{0, 1}, {1, 2}, {2, 0}}, V::WrongEnds, {}},
        {"box without lines among several", {0, 100, 200}, {{0, 1}}, V::Unconnected, {}, 0, 2},
        {"unconnected box reported before other faults", {0, 100, 200, 300}, {{0, 1}, {1, 0}}, V::Unconnected,
         {}, 0, 2},
        {"three chain ends", {0, 100, 200, 300}, {{0, 1}, {2, 3}}, V::WrongEnds, {}},
        // Boxes 1-2 form a chain, 3-4-5 a ring: two ends, but the ring hangs on no cable.
        {"chain beside a ring", {0, 100, 200, 300, 400}, {{0, 1}, {2, 3}, {3, 4}, {4, 2}}, V::Disconnected, {}},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.what);
        LargeScreenModel m = Build(l);
        const ConnectionResult r = ComputeConnectionOrder(m);
        EXPECT_EQ(r.verdict, l.verdict);
        EXPECT_EQ(r.Complete(), l.verdict == V::Complete);
        std::vector<int32_t> numbers;
        for (size_t i : m.orderedBoxes)
            numbers.push_back(m.boxItems[i].boxNumber);
        EXPECT_EQ(numbers, l.order);
        if (r.Complete()) {
            EXPECT_EQ(m.screenWidth, l.width);
            EXPECT_EQ(m.screenHeight, 50);
        }
        if (l.offending != kNoPosition) {
            EXPECT_EQ(r.offendingBox, l.offending);
        }
    }
}

TEST(ConnectionOrderTest, DeletingABoxFreesTheFarConnectors)
{
    Layout chain{"", {0, 100, 200}, {{1, 0}, {2, 1}}, ConnectionVerdict::Complete, {}};
    LargeScreenModel m = Build(chain);
    ASSERT_TRUE(ComputeConnectionOrder(m).Complete());
    m.DeleteBox(1);  // the middle box: both lines go
    EXPECT_TRUE(m.connectionLines.empty());
    for (const auto& b : m.boxItems)
        EXPECT_EQ(b.Degree(), 0);
    EXPECT_EQ(ComputeConnectionOrder(m).verdict, ConnectionVerdict::Unconnected);
    // A connector takes one line; a line joins connector 1 with connector 2 of another box.
    EXPECT_TRUE(m.AddLine(0, 1, 1, 2, {}));
    EXPECT_FALSE(m.AddLine(0, 1, 1, 2, {}));
    EXPECT_FALSE(m.AddLine(1, 1, 1, 2, {}));
    EXPECT_FALSE(m.AddLine(1, 1, 0, 1, {}));
    EXPECT_TRUE(m.AddLine(1, 1, 0, 2, {}));
    EXPECT_EQ(ComputeConnectionOrder(m).verdict, ConnectionVerdict::WrongEnds);  // a ring of two
    m.DeleteLine(0);
    EXPECT_TRUE(ComputeConnectionOrder(m).Complete());
}
