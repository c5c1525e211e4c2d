/*
 * Checks the plain arithmetic behind the patterns, with no window or image involved. A grey state
 * is a mode plus a packed colour with red in the lowest byte, then green, then blue; the mode's
 * bits 1, 2 and 4 name the channels that take part. The stepping functions take the current state,
 * offset or colour and return the next, so the tests feed each result back in to follow a whole
 * cycle. The other functions map sizes, speeds and typed numbers straight to positions, counts and
 * limits.
 */
#include "tools/Tolvik/PatternMaths.h"

#include <gtest/gtest.h>

#include <set>

using namespace tolvik;

TEST(PatternMaths, GreySweepRunsEveryModeBelow255AndShowsBlackTwiceAfterWhite)
{
    GreyState state;  // mode 0, black: as the window starts
    std::vector<GreyState> shown;
    // Seven modes of 255 levels make 1785 steps. One more reaches mode 0, and the last shows the
    // cycle starting over: 1787 in all.
    for (int i = 0; i < 1 + 7 * 255 + 1; ++i) {
        state = SweepStep(state);
        shown.push_back(state);
    }
    // One cycle is mode 1 to 7 with 255 levels each, then mode 0.
    ASSERT_EQ(shown.size(), 1787u);
    EXPECT_EQ(shown[0], (GreyState{1, 0}));
    EXPECT_EQ(shown[1], (GreyState{1, 1}));
    EXPECT_EQ(shown[254], (GreyState{1, 254}));
    // Level 254 is the last of a mode; the next step enters the following mode at level 0, so 255
    // never appears.
    EXPECT_EQ(shown[255], (GreyState{2, 0}));
    EXPECT_EQ(shown[256], (GreyState{2, 256}));
    // 65793 is 0x010101, which puts level 254 into all three channels.
    EXPECT_EQ(shown[7 * 255 - 1], (GreyState{7, 254 * 65793u}));
    EXPECT_EQ(shown[7 * 255], (GreyState{0, 0}));      // black after white ...
    EXPECT_EQ(shown[7 * 255 + 1], (GreyState{1, 0}));  // ... and black again at red level 0
    std::set<int> modes;
    for (const GreyState& s : shown) {
        EXPECT_NE(RedOf(s.colour), 255);
        EXPECT_NE(GreenOf(s.colour), 255);
        EXPECT_NE(BlueOf(s.colour), 255);
        // Reads the level from one channel and rebuilds the colour from it. A stray value in
        // another channel would not survive the round trip.
        EXPECT_EQ(s.colour, ColourOfLevel(s.mode, ArrowLevel(s))) << "colour outside the mode's channels";
        modes.insert(s.mode);
    }
    EXPECT_EQ(modes.size(), 8u);
}

TEST(PatternMaths, LeftClicksCycleEightColoursBackToBlack)
{
    // The three single channels come first, then white, the three pairs and black; the last entry
    // shows that the cycle begins again with red.
    const GreyState expected[] = {{1, 0x0000ff}, {2, 0x00ff00}, {4, 0xff0000}, {7, 0xffffff},
                                  {3, 0x00ffff}, {5, 0xff00ff}, {6, 0xffff00}, {0, 0}, {1, 0x0000ff}};
    GreyState state;
    for (const GreyState& next : expected) {
        state = NextFieldColour(state);
        EXPECT_EQ(state, next) << "after mode " << state.mode;
    }
}

TEST(PatternMaths, ArrowsWrapTheLevelInTheModesChannels)
{
    // Each multiplier has a 1 in the byte of each channel of its mode, so level times multiplier
    // sets them together: mode 6 is 256 + 65536 = 65792.
    const uint32_t multipliers[8] = {0, 1, 256, 257, 65536, 65537, 65792, 65793};
    // Starts at 1 because mode 0 has no channel to step and is handled differently below.
    for (int mode = 1; mode < 8; ++mode) {
        EXPECT_EQ(ChannelMultiplier(mode), multipliers[mode]);
        EXPECT_EQ(ArrowKey({mode, 0}, -1), (GreyState{mode, 255 * multipliers[mode]})) << mode;
        EXPECT_EQ(ArrowKey({mode, 255 * multipliers[mode]}, +1), (GreyState{mode, 0})) << mode;
        EXPECT_EQ(ArrowKey({mode, 100 * multipliers[mode]}, +1), (GreyState{mode, 101 * multipliers[mode]})) << mode;
        EXPECT_EQ(ArrowKey({mode, 100 * multipliers[mode]}, 0), (GreyState{mode, 100 * multipliers[mode]})) << mode;
    }
    // In mode 0 any key starts red at level 0.
    EXPECT_EQ(ArrowKey({0, 0}, +1), (GreyState{1, 0}));
    EXPECT_EQ(ArrowKey({0, 0}, 0), (GreyState{1, 0}));
    // The level is read from the channel the mode names first: green in mode 6.
    EXPECT_EQ(ArrowLevel({6, 0x102000}), 0x20);
    EXPECT_EQ(ArrowLevel({4, 0x400000}), 0x40);
}

TEST(PatternMaths, ManualColourTicksModesAndLevels)
{
    struct Case {
        bool red, green, blue;
        int mode;
    } cases[] = {
        {false, false, false, 1}, {true, false, false, 1}, {false, true, false, 2}, {true, true, false, 3},
        {false, false, true, 4},  {true, false, true, 5},  {false, true, true, 6},  {true, true, true, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ManualMode(c.red, c.green, c.blue), c.mode) << c.red << c.green << c.blue;
        // No tick at all gives mode 1, the same as red alone. Going back from mode 1 can give just
        // one of them, red, so the unticked case is left out.
        if (c.mode != 1 || c.red) {
            EXPECT_EQ(ManualTicks(c.mode), (ChannelTicks{c.red, c.green, c.blue})) << c.mode;
        }
    }
    EXPECT_EQ(ManualTicks(0), (ChannelTicks{true, false, false}));
    EXPECT_EQ(ManualLevel({0, 0}), 0);
    EXPECT_EQ(ManualLevel({3, 0x3030}), 0x30);
    EXPECT_EQ(ManualLevel({2, 0x4000}), 0x40);
    EXPECT_EQ(ManualLevel({5, 0x500050}), 0x50);
    EXPECT_EQ(ManualLevel({6, 0x606000}), 0x60);
}

// A partial period at the end still gets a line, but not a diagonal start: 100 / 15 is rounded up
// to 7, while (40 + 30) / 6 is cut down to 11.
TEST(PatternMaths, MovingLinesLieAtMultiplesOfThePeriodPlusTheOffset)
{
    // Spacing 5: period 15; ceil(100 / 15) = 7 lines.
    EXPECT_EQ(LinePositions(100, 5, 0), (std::vector<int>{0, 15, 30, 45, 60, 75, 90}));
    // 90 is exactly six periods, and with the largest offset, 14, the sixth line lands on the last
    // pixel, 89.
    EXPECT_EQ(LinePositions(90, 5, 14), (std::vector<int>{14, 29, 44, 59, 74, 89}));
    EXPECT_EQ(LinePositions(1920, 20, 0).size(), 32u);
    // Diagonals: (W + H) / P starts.
    EXPECT_EQ(DiagonalStarts(40, 30, 2, 1), (std::vector<int>{1, 7, 13, 19, 25, 31, 37, 43, 49, 55, 61}));
    // The offset runs 0 .. period - 1.
    int offset = 0;
    std::vector<int> offsets;
    for (int i = 0; i < 7; ++i)
        offsets.push_back(offset = NextLineOffset(offset, 2));
    EXPECT_EQ(offsets, (std::vector<int>{1, 2, 3, 4, 5, 0, 1}));
}

TEST(PatternMaths, RampRepeatsEvery201Frames)
{
    int offset = 0;
    int frames = 0;
    do {
        offset = NextRampOffset(offset);
        ++frames;
        ASSERT_LE(offset, 200);
    } while (offset != 0);
    // The offsets 0 to 200 are 201 values although the ramp has 200 levels, so the picture of
    // offset 0 is shown twice in a row at the wrap.
    EXPECT_EQ(frames, 201);
    EXPECT_EQ(RampLevel(0, 0), 0);
    EXPECT_EQ(RampLevel(199, 0), 199);
    EXPECT_EQ(RampLevel(200, 0), 0);
    EXPECT_EQ(RampLevel(0, 5), 5);
    EXPECT_EQ(RampLevel(195, 5), 0);    // the first copy ends 5 rows early
    EXPECT_EQ(RampLevel(250, 5), 55);
    EXPECT_EQ(RampLevel(0, 200), 0);     // offset 200 looks as offset 0
}

TEST(PatternMaths, PreviewBarsAndGradientBands)
{
    struct Case {
        int extent, width, bars;
    } cases[] = {{400, 10, 8}, {500, 10, 9}, {100, 10, 3}, {29, 10, 1}, {30, 10, 2}, {1080, 20, 10}};
    // The count is (extent / (3 * width) + 1) / 2 + 1 in whole numbers. For 400 and 10 that is (13
    // + 1) / 2 + 1 = 8; going from 29 to 30 completes the first bar and adds a second.
    for (const Case& c : cases)
        EXPECT_EQ(BarCount(c.extent, c.width), c.bars) << c.extent << " / " << c.width;

    // Red and blue from 255 and 2; green stays 0.
    const uint32_t base = MakeColour(255, 0, 2);
    uint32_t colour = base;
    colour = NextGradientColour(colour, base);
    EXPECT_EQ(colour, MakeColour(254, 0, 1));
    colour = NextGradientColour(colour, base);
    EXPECT_EQ(colour, MakeColour(253, 0, 0));
    // The base colour decides which channels step. Blue stands at 0 here but is 2 in the base, so
    // it wraps to 255, while green stays 0.
    colour = NextGradientColour(colour, base);
    EXPECT_EQ(colour, MakeColour(252, 0, 255));  // wraps from 0 to 255
}

TEST(PatternMaths, PeriodsAndPageValues)
{
    // Between speed 1 and speed 20 the period drops by 95 ms, which is 5 ms for each of the 19
    // steps; the moving patterns drop by the same amount from 195.
    EXPECT_EQ(SweepPeriodMs(1), 135);
    EXPECT_EQ(SweepPeriodMs(20), 40);
    EXPECT_EQ(MovingPeriodMs(1), 195);
    EXPECT_EQ(MovingPeriodMs(20), 100);

    struct Case {
        int typed, maximum, stored;
    } cases[] = {{0, 20, 1}, {25, 20, 20}, {-3, 20, 20}, {1, 20, 1}, {20, 20, 20}, {7, 10, 7}, {11, 10, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(ClampEditValue(c.typed, c.maximum), c.stored) << c.typed;
    EXPECT_EQ(LimitPatternValue(21), 20);
    EXPECT_EQ(LimitPatternValue(0), 1);
    // A negative number becomes 1 here, whereas ClampEditValue turns it into the maximum. The two
    // limits are not interchangeable.
    EXPECT_EQ(LimitPatternValue(-5), 1);
    EXPECT_EQ(LimitPatternValue(13), 13);
}

TEST(PatternMaths, CrossTextStaysBesideTheCrossInsideTheScreen)
{
    // Left of centre: right of and below the point; right of centre: ends 10 pixels left of it.
    EXPECT_EQ(CrossTextOrigin(100, 50, 1920, 1080, 120, 16), (TextOrigin{110, 60}));
    // Both coordinates lie past the centre, so the text's own size is taken off too: 1800 - 10 -
    // 120 = 1670 and 1000 - 10 - 16 = 974.
    EXPECT_EQ(CrossTextOrigin(1800, 1000, 1920, 1080, 120, 16), (TextOrigin{1670, 974}));
    // The axes are decided separately. x = 960 is exactly the centre and already counts as right
    // of it, while y = 539 is just above 540 and gets 10 added.
    EXPECT_EQ(CrossTextOrigin(960, 539, 1920, 1080, 120, 16), (TextOrigin{830, 549}));
}
