// The rubber band's bend from the last committed point to the mouse.
#include "Vesperon/model/LineElbow.h"

#include <gtest/gtest.h>

using vesperon::CanvasPoint;
using vesperon::LineElbow;

TEST(LineElbowTest, AxisSegmentAndDiagonalByStraightFirst)
{
    struct Case {
        CanvasPoint s, p;
        bool straightFirst;
        CanvasPoint elbow;
    };
    // The diagonal's offsets are |d| x 0.99999997, truncated: one pixel short of 45
    // degrees for whole numbers.
    const Case cases[] = {
        {{0, 0}, {10, 0}, true, {10, 0}},      // straight: the elbow is the mouse
        {{5, 5}, {5, -20}, false, {5, -20}},
        {{0, 0}, {10, 3}, true, {8, 0}},       // mostly across: horizontal, then diagonal
        {{0, 0}, {3, 10}, true, {0, 8}},       // mostly down: vertical, then diagonal
        {{0, 0}, {10, 3}, false, {2, 3}},      // diagonal, then horizontal
        {{0, 0}, {3, 10}, false, {3, 2}},      // diagonal, then vertical
        {{0, 0}, {-10, -3}, true, {-8, 0}},
        {{100, 100}, {90, 130}, true, {100, 121}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << " straightFirst " << c.straightFirst);
        EXPECT_EQ(LineElbow(c.s, c.p, c.straightFirst), c.elbow);
    }
}
