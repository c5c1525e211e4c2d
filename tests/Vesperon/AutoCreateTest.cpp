// Automatic creation of two example screens, checked box by box and line by line,
// and the limits of the request.
#include "ScreenSamples.h"

#include "Vesperon/model/AutoCreate.h"
#include "Vesperon/model/ConnectionOrder.h"

#include <gtest/gtest.h>

#include <utility>

using namespace vesperon;

namespace {

std::vector<std::pair<int32_t, int32_t>> Lines(const LargeScreenModel& m)
{
    std::vector<std::pair<int32_t, int32_t>> lines;
    for (const auto& l : m.connectionLines) {
        EXPECT_EQ(l.fromConnector, 1);
        EXPECT_EQ(l.toConnector, 2);
        lines.emplace_back(l.fromBoxNumber, l.toBoxNumber);
    }
    return lines;
}

}  // namespace

TEST(AutoCreateTest, ThreeAcrossTwoDownBoxByBox)
{
    struct Case {
        const char* what;
        ConnectorPoint c1, c2;
        std::vector<std::pair<int32_t, int32_t>> lines;
    };
    const std::vector<Case> cases = {
        {"connector 1 left of connector 2", {2, 10}, {60, 20}, {{2, 1}, {3, 2}, {6, 3}, {5, 6}, {4, 5}}},
        {"connector 1 right of connector 2", {60, 10}, {2, 20}, {{1, 2}, {2, 3}, {3, 6}, {6, 5}, {5, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LargeScreenModel m;
        const auto design = vesperontest::SampleDesign(64, 32, c.c1, c.c2, 3);
        std::vector<int> shown;
        ASSERT_TRUE(AutoCreate::Run(m, design, 3, 2, true, [&](int n) { shown.push_back(n); }));
        EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6}));
        ASSERT_EQ(m.boxItems.size(), 6u);
        ASSERT_EQ(m.boxDesigns.size(), 1u);
        for (size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            const auto& b = m.boxItems[i];
            EXPECT_EQ(b.boxNumber, static_cast<int32_t>(i + 1));
            EXPECT_EQ(b.x, 64 * (i % 3));
            EXPECT_EQ(b.y, 32 * (i / 3));
            EXPECT_EQ(b.width, 64);
            EXPECT_EQ(b.height, 32);
            EXPECT_EQ(b.connector1, c.c1);
            EXPECT_EQ(b.connector2, c.c2);
            EXPECT_EQ(b.designKey, design.byTrailer);
            EXPECT_EQ(b.name, L"箱体3");
            EXPECT_EQ(b.modules.size(), 2u);
        }
        ASSERT_EQ(m.imageSets.size(), 1u);
        EXPECT_EQ(m.imageSets[0].count, 6);
        EXPECT_EQ(Lines(m), c.lines);
        EXPECT_EQ(m.nextBoxNumber, 7);
        EXPECT_EQ(m.nextLineNumber, 6);
        // Every line starts at its from-box's connector 1 and ends at the to-box's connector 2.
        for (const auto& l : m.connectionLines) {
            const auto& a = m.boxItems[*m.FindBox(l.fromBoxNumber)];
            const auto& b = m.boxItems[*m.FindBox(l.toBoxNumber)];
            EXPECT_EQ(l.screenPoints.front(), (CanvasPoint{(a.x + a.connector1.x) * 4, (a.y + a.connector1.y) * 4}));
            EXPECT_EQ(l.screenPoints.back(), (CanvasPoint{(b.x + b.connector2.x) * 4, (b.y + b.connector2.y) * 4}));
            EXPECT_EQ(l.unitPoints.size(), l.screenPoints.size());
        }
        ASSERT_TRUE(ComputeConnectionOrder(m).Complete());
        std::vector<int32_t> order;
        for (size_t i : m.orderedBoxes)
            order.push_back(m.boxItems[i].boxNumber);
        EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 6, 5, 4}));
        EXPECT_EQ(m.screenWidth, 192);
        EXPECT_EQ(m.screenHeight, 64);
    }
}

TEST(AutoCreateTest, RoutesDetoursInOddRowsAndBetweenRows)
{
    // Both connectors at the same height: lines in the even row are straight, the odd
    // row turns at its end and then detours alternately above and below.
    LargeScreenModel m;
    const auto design = vesperontest::SampleDesign(64, 32, {2, 16}, {62, 16}, 4);
    ASSERT_TRUE(AutoCreate::Run(m, design, 4, 2, true));
    // Chain 1 2 3 4 8 7 6 5; lines from the later box to the earlier one.
    EXPECT_EQ(Lines(m), (std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {3, 2}, {4, 3}, {8, 4}, {7, 8}, {6, 7}, {5, 6}}));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(m.connectionLines[i].screenPoints.size(), 2u) << i;
    // Between rows in the last column (not the first): two points between.
    EXPECT_EQ(m.connectionLines[3].screenPoints.size(), 4u);
    EXPECT_EQ(m.connectionLines[4].screenPoints.size(), 5u);  // the turn at the row's end
    const auto& a = m.connectionLines[5].screenPoints;
    const auto& b = m.connectionLines[6].screenPoints;
    ASSERT_EQ(a.size(), 6u);
    ASSERT_EQ(b.size(), 6u);
    const int32_t r3 = 3 * (16 * 4 / 8);
    EXPECT_EQ(a[2].y - a[0].y, -r3);  // above
    EXPECT_EQ(b[2].y - b[0].y, r3);   // then below
}

TEST(AutoCreateTest, RequestLimits)
{
    const auto design = vesperontest::SampleDesign(8, 8, {0, 4}, {7, 4}, 5);
    struct Case {
        int across, down;
        bool accepted;
    };
    for (const Case& c : {Case{254, 1, true}, Case{255, 1, false}, Case{0, 1, false}, Case{1, 0, false}}) {
        SCOPED_TRACE(c.across);
        EXPECT_EQ(AutoCreate::Check(design, c.across, c.down).empty(), c.accepted);
    }
    LargeScreenModel m;
    ASSERT_TRUE(AutoCreate::Run(m, design, 254, 1, true));
    EXPECT_EQ(m.connectionLines.size(), 253u);
    EXPECT_TRUE(ComputeConnectionOrder(m).Complete());

    // One box with wiring: no line. A design without size, or a grid beyond 16 bits,
    // is refused and the canvas keeps its boxes.
    ASSERT_TRUE(AutoCreate::Run(m, design, 1, 1, true));
    EXPECT_EQ(m.boxItems.size(), 1u);
    EXPECT_TRUE(m.connectionLines.empty());
    const auto flat = vesperontest::SampleDesign(0, 8, {0, 4}, {7, 4}, 6);
    EXPECT_FALSE(AutoCreate::Run(m, flat, 2, 2, true));
    const auto wide = vesperontest::SampleDesign(300, 8, {0, 4}, {7, 4}, 7);
    EXPECT_FALSE(AutoCreate::Run(m, wide, 254, 1, true));
    EXPECT_EQ(m.boxItems.size(), 1u);
}
