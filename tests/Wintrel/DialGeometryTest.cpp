// Numeric rules of the analog dials: colours and fonts, marks, hands, the square and
// rectangle projection, label and date lines.

#include "FixedMeasurer.h"
#include "Wintrel/ClockStyle.h"
#include "Wintrel/DialGeometry.h"
#include "Wintrel/FaceTexts.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace wintrel;

namespace {

// Many expected pixel values below are worked out from these sizes, 8 x 8 for hours and 2 x 2 for
// minutes, so changing one shifts them. Fields not set here keep AnalogSettings' own defaults.
AnalogSettings Defaults(int shape)
{
    AnalogSettings s;
    s.shape = shape;
    s.hourWidth = s.hourHeight = 8;
    s.minuteWidth = s.minuteHeight = 2;
    s.hourStyle = kMarkCircle;
    s.minuteStyle = kMarkCircle;
    return s;
}

// Positions run from 1 to 60, with twelve o'clock at 60, not 0. The result points into the given
// marks, so it must not be used once that DialMarks is reassigned or destroyed; null means no mark
// has the position.
const Mark* Find(const DialMarks& marks, int position)
{
    for (const Mark& m : marks.marks)
        if (m.position == position)
            return &m;
    return nullptr;
}

// The structure starts zeroed, so italic, underline and strike-out are off unless a test sets
// them.
LOGFONTW Font(int height, int weight = 400, const wchar_t* face = L"DejaVu Sans")
{
    LOGFONTW f{};
    f.lfHeight = height;
    f.lfWeight = weight;
    SetFaceName(f, face);
    return f;
}

}  // namespace

TEST(ClockStyle, ColourBecomesOpaqueArgb)
{
    // A COLORREF is 0x00BBGGRR and the result 0xAARRGGBB, so red and blue change places:
    // 0x00332211 becomes 0xFF112233. The last row puts 0xAB in the top byte to show that it is
    // dropped and alpha is still FF.
    const std::pair<int, uint32_t> cases[] = {
        {0x00000000, 0xFF000000u}, {0x000000FF, 0xFFFF0000u}, {0x0000FF00, 0xFF00FF00u},
        {0x00FF0000, 0xFF0000FFu}, {0x00332211, 0xFF112233u}, {static_cast<int>(0xAB332211u), 0xFF112233u},
    };
    for (const auto& [colorref, argb] : cases)
        EXPECT_EQ(ToOpaqueArgb(colorref), argb) << std::hex << colorref;
}

TEST(ClockStyle, FontHeightAndWeight)
{
    struct Case {
        int height, weight, dpi, em;
        bool bold;
    };
    // The expected size is |height| x 72 / dpi cut down to a whole number: 13 x 72 / 96 = 9.75
    // gives 9, and 1 x 72 / 96 = 0.75 gives 0. The sign of the height makes no difference. Bold is
    // expected at 700 in these rows, but at neither 699 nor 800.
    const Case cases[] = {
        {-16, 400, 96, 12, false}, {16, 700, 96, 12, true}, {-13, 700, 96, 9, true},
        {-12, 800, 72, 12, false}, {-1, 400, 96, 0, false}, {-20, 699, 120, 12, false},
    };
    for (const Case& c : cases) {
        const ClockFont f = MakeClockFont(Font(c.height, c.weight), c.dpi);
        EXPECT_EQ(f.emPixels, c.em) << c.height << " at " << c.dpi;
        EXPECT_EQ(f.bold, c.bold) << c.weight;
        EXPECT_EQ(f.family, L"DejaVu Sans");
    }
    LOGFONTW styled = Font(-16);
    styled.lfItalic = 1;
    styled.lfStrikeOut = 1;
    const ClockFont f = MakeClockFont(styled, 96);
    EXPECT_TRUE(f.italic);
    EXPECT_FALSE(f.underline);
    EXPECT_TRUE(f.strikeOut);
}

TEST(CircleDial, MarksOfA200By200Dial)
{
    const DialMarks marks = ComputeMarks(Defaults(kCircle), 200, 200);
    ASSERT_EQ(marks.marks.size(), 60u);
    struct Case {
        int position;
        bool hour;
        Box box;
    };
    // Both quarter-hour boxes stay one pixel inside the 200-pixel area: twelve starts at y = 1 and
    // three ends at x = 199. Positions 1 and 59 mirror each other about x = 100, with centres at
    // 110 and 90.
    const Case cases[] = {
        {60, true, {96, 1, 104, 9}},      // twelve o'clock, full size
        {15, true, {191, 96, 199, 104}},  // three o'clock, full size
        {5, true, {145, 13, 151, 19}},    // one o'clock, three quarters
        {1, false, {109, 4, 111, 6}},
        {59, false, {89, 4, 91, 6}},
    };
    for (const Case& c : cases) {
        const Mark* m = Find(marks, c.position);
        ASSERT_NE(m, nullptr) << c.position;
        EXPECT_EQ(m->hour, c.hour) << c.position;
        EXPECT_EQ(m->box, c.box) << c.position;
    }
    // Quarter hours full size, the other hours three quarters (6 x 6).
    for (int hour = 1; hour <= 12; ++hour) {
        const Mark* m = Find(marks, hour * 5);
        const int side = hour % 3 == 0 ? 8 : 6;
        EXPECT_EQ(m->box.right - m->box.left, side) << hour;
        EXPECT_EQ(m->box.bottom - m->box.top, side) << hour;
    }
}

TEST(CircleDial, StylesAndFilletCorners)
{
    AnalogSettings s = Defaults(kCircle);
    s.minuteStyle = kMarkFillet;
    s.hourStyle = kMarkFillet;
    s.hourWidth = 2;
    s.hourHeight = 8;
    DialMarks marks = ComputeMarks(s, 200, 200);
    EXPECT_EQ(Find(marks, 1)->shape, MarkShape::RoundRect);
    EXPECT_EQ(Find(marks, 1)->cornerWidth, 1);
    EXPECT_EQ(Find(marks, 1)->cornerHeight, 2);
    EXPECT_EQ(Find(marks, 5)->cornerWidth, 2);  // hour fillets always 2 x 2
    // Styles outside the tables draw no marks; style 3 draws numbers instead.
    s.minuteStyle = 7;
    s.hourStyle = kMarkNumber;
    marks = ComputeMarks(s, 200, 200);
    EXPECT_TRUE(marks.marks.empty());
    ASSERT_EQ(marks.numbers.size(), 12u);
    const auto twelve = std::find_if(marks.numbers.begin(), marks.numbers.end(), [](auto& n) { return n.hour == 12; });
    const auto three = std::find_if(marks.numbers.begin(), marks.numbers.end(), [](auto& n) { return n.hour == 3; });
    EXPECT_DOUBLE_EQ(twelve->centreX, 99 + 1.0);  // box left 99 (hw 2), centre 100
    EXPECT_LT(twelve->centreY, 10);
    EXPECT_GT(three->centreX, 190);
    EXPECT_DOUBLE_EQ(three->centreY, 96 + 4.0);
    EXPECT_TRUE(ComputeMarks(Defaults(4), 200, 200).marks.empty());
}

TEST(CircleDial, HandsAtFixedTimes)
{
    struct Case {
        int h, m, s;
        std::array<IntPoint, 4> hour, minute;
        IntPoint second;
    };
    // The second corner of a hand is its tip; the fourth is a short tail on the other side. At
    // 10:10:30 the hour hand stands at 10 x 30 + 10 / 2 = 305 degrees and the minute hand at 10 x
    // 6 + 30 / 10 = 63. With lengths of 60 and 80 the tips come to (50.9, 65.6) and (171.3, 63.7),
    // and cutting the fractions gives (50, 65) and (171, 63).
    const Case cases[] = {
        {3, 0, 0, {{{100, 94}, {160, 99}, {100, 105}, {91, 100}}}, {{{104, 100}, {100, 20}, {95, 99}, {100, 108}}},
         {100, 15}},
        {10, 10, 30, {{{96, 104}, {50, 65}, {103, 95}, {106, 104}}}, {{{102, 103}, {171, 63}, {97, 96}, {92, 103}}},
         {100, 185}},
    };
    for (const Case& c : cases) {
        const Hands hands = ComputeHands(Defaults(kCircle), 200, 200, c.h, c.m, c.s);
        EXPECT_EQ(hands.hour, c.hour) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(hands.minute, c.minute) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(hands.secondFrom, (IntPoint{100, 100}));
        EXPECT_EQ(hands.secondTo, c.second) << c.h << ":" << c.m << ":" << c.s;
    }
}

TEST(EllipseDial, SecondHandFollowsTheEllipse)
{
    const Hands at15 = ComputeHands(Defaults(kEllipse), 300, 200, 0, 0, 15);
    EXPECT_EQ(at15.secondTo, (IntPoint{282, 100}));
    const Hands at45 = ComputeHands(Defaults(kEllipse), 300, 200, 0, 0, 45);
    EXPECT_EQ(at45.secondTo, (IntPoint{18, 100}));
    // The marks use cx across and cy up and down: twelve o'clock at the top edge.
    const DialMarks marks = ComputeMarks(Defaults(kEllipse), 300, 200);
    EXPECT_EQ(Find(marks, 60)->box, (Box{146, 1, 154, 9}));
}

TEST(SquareDial, ProjectionOntoTheInsetFrameOf200By400)
{
    const AnalogSettings s = Defaults(kSquare);
    struct Case {
        int position;
        IntPoint centre;
    };
    // Positions are 6 degrees apart, so the corner at 45 degrees falls between 7 (42) and 8 (48):
    // 7 is still on the top edge at y = 105, 8 already on the right edge at x = 195. Mirrored
    // positions can differ by a pixel: 7 is 85 right of the centre, 53 is 86 left.
    const Case cases[] = {
        // Quarter hours at fixed centres, dx = dy = 5 with the default sizes.
        {60, {100, 105}}, {15, {195, 200}}, {30, {100, 295}}, {45, {5, 200}},
        // Upper right, lower right, lower left and upper left, both sides of the corners.
        {1, {110, 105}}, {7, {185, 105}}, {8, {195, 114}}, {20, {195, 253}}, {23, {185, 295}},
        {37, {14, 295}}, {38, {5, 285}}, {52, {5, 114}}, {53, {14, 105}}, {59, {90, 105}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramedMarkCentre(s, 200, 400, c.position), c.centre) << c.position;
    // Every mark lies in the square from y = 100 to y = 300.
    for (const Mark& m : ComputeMarks(s, 200, 400).marks) {
        EXPECT_GE(m.box.top, 100) << m.position;
        EXPECT_LE(m.box.bottom, 300) << m.position;
        EXPECT_GE(m.box.left, 0) << m.position;
        EXPECT_LE(m.box.right, 200) << m.position;
    }
}

TEST(SquareDial, MarkSizesAroundTheirCentres)
{
    AnalogSettings s = Defaults(kSquare);
    s.hourWidth = 12;
    s.hourHeight = 6;
    s.hourStyle = kMarkSquare;
    const DialMarks marks = ComputeMarks(s, 200, 400);
    const IntPoint c15 = FramedMarkCentre(s, 200, 400, 15);
    EXPECT_EQ(Find(marks, 15)->box, (Box{c15.x - 6, c15.y - 3, c15.x + 6, c15.y + 3}));
    const IntPoint c10 = FramedMarkCentre(s, 200, 400, 10);
    // Two o'clock gets three quarters of 12 x 6, that is 9 x 4.5. Each edge is cut to a whole
    // number separately, so the box runs from c10.y - 3 to c10.y + 2 and is 5 high.
    EXPECT_EQ(Find(marks, 10)->box, (Box{static_cast<int>(c10.x - 4.5), static_cast<int>(c10.y - 2.25),
                                         static_cast<int>(c10.x + 4.5), static_cast<int>(c10.y + 2.25)}));
    const IntPoint c1 = FramedMarkCentre(s, 200, 400, 1);
    EXPECT_EQ(Find(marks, 1)->box, (Box{c1.x - 1, c1.y - 1, c1.x + 1, c1.y + 1}));
}

TEST(SquareDial, SecondHandReach)
{
    // m = 10 with the defaults: the tip is 0.95 x (r - 10) from the centre.
    const Hands up = ComputeHands(Defaults(kSquare), 200, 400, 0, 0, 0);
    // r is half the shorter side, 100, so the reach is 0.95 x 90 = 85.5, cut to 85.
    EXPECT_EQ(up.secondTo, (IntPoint{100, 200 - 85}));
    // Below r = 10 the reach is negative and the hand points the other way.
    const Hands tiny = ComputeHands(Defaults(kSquare), 8, 8, 0, 0, 0);
    // Here r = 4 and 0.95 x (4 - 10) = -5.7, so the tip for second 0 falls below the centre at y =
    // 4.
    EXPECT_GT(tiny.secondTo.y, 4);
    // The rectangle reaches 0.95 x (cx - m) across and 0.95 x (cy - m) up and down.
    EXPECT_EQ(ComputeHands(Defaults(kRectangle), 300, 200, 0, 0, 15).secondTo, (IntPoint{282, 100}));
    EXPECT_EQ(ComputeHands(Defaults(kRectangle), 300, 200, 0, 0, 0).secondTo, (IntPoint{150, 15}));
}

TEST(RectangleDial, FrameFollowsTheDrawingArea)
{
    const AnalogSettings s = Defaults(kRectangle);
    // The frame lies 5 inside each side of the area itself, with no centred square: x runs from 5
    // to 295 and y from 5 to 195.
    EXPECT_EQ(FramedMarkCentre(s, 300, 200, 60), (IntPoint{150, 5}));
    EXPECT_EQ(FramedMarkCentre(s, 300, 200, 15), (IntPoint{295, 100}));
    EXPECT_EQ(FramedMarkCentre(s, 300, 200, 30), (IntPoint{150, 195}));
    EXPECT_EQ(FramedMarkCentre(s, 300, 200, 45), (IntPoint{5, 100}));
}

TEST(DialTexts, LabelAndDateLinesOfEachShape)
{
    // At 10 pixels a character, the four-character label and lunar line are both 40 wide, which is
    // where the 20 subtracted from half the width comes from.
    FixedMeasurer measurer;
    AnalogSettings s = Defaults(kCircle);
    s.label = L"ABCD";
    s.labelFont = Font(-20);  // 15 pixels at 96 dpi
    s.dateFont = Font(-16);   // 12
    s.weekFont = Font(-40);   // 30
    s.showSolarDate = s.showLunarDate = s.showWeek = true;
    const DialLines lines{L"3/9", L"正月廿九", L"Sat"};

    struct Case {
        int shape, width, height;
        double labelY;
        double solarY, lunarY, weekY;
    };
    // Circle and ellipse centre the whole block of 12 + 12 + 30 = 54, starting at 146 - 27 = 119.
    // Square and rectangle centre the lunar line instead, so the solar line starts at 278, not at
    // 296 - 27 = 269. The ellipse alone adds the hour height of 8 for the label where the others
    // subtract it.
    const Case cases[] = {
        // Circle 200 x 200: mid = 100 + 92 / 2 = 146; three lines from 146 - 54 / 2.
        {kCircle, 200, 200, (100 - 8 - 15) * 0.5, 119, 131, 143},
        {kEllipse, 200, 200, (100 + 8 - 15) * 0.5, 119, 131, 143},
        // Square 200 x 400: label and lines follow the area: mid = 200 + 192 / 2 = 296,
        // the lunar line centred on it.
        {kSquare, 200, 400, (200 - 8 - 15) * 0.5, 296 - 6 - 12, 296 - 6, 296 + 6},
        {kRectangle, 200, 400, (200 - 8 - 15) * 0.5, 278, 290, 302},
    };
    for (const Case& c : cases) {
        s.shape = c.shape;
        const auto placed = LayoutDialTexts(s, c.width, c.height, lines, measurer, 96);
        // The order is label, solar, lunar, week; the size is asserted first because the indexes
        // below depend on it.
        ASSERT_EQ(placed.size(), 4u) << c.shape;
        EXPECT_DOUBLE_EQ(placed[0].x, c.width / 2 - 20) << c.shape;
        EXPECT_DOUBLE_EQ(placed[0].y, c.labelY) << c.shape;
        EXPECT_DOUBLE_EQ(placed[1].y, c.solarY) << c.shape;
        EXPECT_DOUBLE_EQ(placed[2].y, c.lunarY) << c.shape;
        EXPECT_DOUBLE_EQ(placed[3].y, c.weekY) << c.shape;
        EXPECT_DOUBLE_EQ(placed[2].x, c.width / 2 - 20) << c.shape;
        EXPECT_EQ(placed[3].argb, ToOpaqueArgb(s.weekColor));
    }

    // One and two lines, no label.
    s.shape = kCircle;
    s.label.clear();
    s.showLunarDate = false;
    auto placed = LayoutDialTexts(s, 200, 200, lines, measurer, 96);
    ASSERT_EQ(placed.size(), 2u);
    // With no label, index 0 is the solar line. The block is 12 + 30 = 42 high and starts at 125;
    // the week line follows at 137.
    EXPECT_DOUBLE_EQ(placed[0].y, 146 - (12 + 30) * 0.5);
    EXPECT_DOUBLE_EQ(placed[1].y, 146 - (12 + 30) * 0.5 + 12);
    s.showWeek = false;
    placed = LayoutDialTexts(s, 200, 200, lines, measurer, 96);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_DOUBLE_EQ(placed[0].y, 146 - 6);
    s.showSolarDate = false;
    EXPECT_TRUE(LayoutDialTexts(s, 200, 200, lines, measurer, 96).empty());
}
