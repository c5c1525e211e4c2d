// The quick pages' rules without windows: typed numbers, a programme window kept
// inside its screen, time splits and the media page's aspect list.

#include "Ebbrel/QuickRules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace ebbrel;

TEST(QuickRulesTest, TypedNumbers)
{
    struct Case {
        const wchar_t* text;
        std::optional<int> whole;  // an unsigned edit
        int leading;               // a screen position
    };
    const Case cases[] = {
        {L"440", 440, 440},      {L" 12 ", 12, 12},   {L"12px", std::nullopt, 12}, {L"-100", std::nullopt, -100},
        {L"", std::nullopt, 0},  {L"abc", std::nullopt, 0}, {L"+7", std::nullopt, 7},
        {L"2147483647", INT_MAX, INT_MAX}, {L"2147483648", std::nullopt, INT_MAX}, {L"-99999999999", std::nullopt, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << std::wstring(c.text).size() << "\" chars");
        EXPECT_EQ(ParseUnsigned(c.text), c.whole);
        EXPECT_EQ(ParseLeadingInt(c.text), c.leading);
    }
}

TEST(QuickRulesTest, AProgrammeWindowStaysInsideItsScreen)
{
    const WindowRect wide{0, 0, 200, 100};  // a window of 200 x 100 at the top left
    struct Case {
        WindowEdge edge;
        int64_t value;
        bool fits;
    };
    const Case cases[] = {
        {WindowEdge::Left, 440, true},   {WindowEdge::Left, 441, false}, {WindowEdge::Top, 380, true},
        {WindowEdge::Top, 381, false},   {WindowEdge::Width, 640, true}, {WindowEdge::Width, 641, false},
        {WindowEdge::Height, 480, true}, {WindowEdge::Height, 481, false},
        // Numbers near the top of the range do not wrap round into the screen.
        {WindowEdge::Left, INT_MAX, false}, {WindowEdge::Left, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edge " << static_cast<int>(c.edge) << " value " << c.value);
        EXPECT_EQ(FitsScreen(wide, c.edge, c.value, 640, 480), c.fits);
    }
    const WindowRect moved{100, 50, 200, 100};
    EXPECT_TRUE(FitsScreen(moved, WindowEdge::Width, 540, 640, 480));
    EXPECT_FALSE(FitsScreen(moved, WindowEdge::Width, 541, 640, 480));
    EXPECT_TRUE(FitsScreen(moved, WindowEdge::Height, 430, 640, 480));
    EXPECT_FALSE(FitsScreen(moved, WindowEdge::Height, 431, 640, 480));
    // A screen of unknown size bounds nothing but the sign.
    EXPECT_TRUE(FitsScreen(moved, WindowEdge::Left, 5000, 0, 0));
    EXPECT_FALSE(FitsScreen(moved, WindowEdge::Left, -1, 0, 0));
}

TEST(QuickRulesTest, TimeSplits)
{
    const TimeSplit split = SplitSeconds(3725);
    EXPECT_EQ(split.hours, 1);
    EXPECT_EQ(split.minutes, 2);
    EXPECT_EQ(split.seconds, 5);
    struct Case {
        int total, unit, value;
        int64_t result;
    };
    const Case cases[] = {
        {3725, 60, 10, 4205},   // 1 h 2 m 5 s with minutes 10
        {3725, 3600, 0, 125},   // hours 0
        {3725, 1, 59, 3779},    // seconds 59
        {3725, 60, 60, 7205},   // 60 minutes: one hour more than 0 minutes
        {0, 3600, 2, 7200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceTimePart(c.total, c.unit, c.value), c.result) << c.total << " " << c.unit << " " << c.value;

    const DayTime difference = SplitDifference(90061);  // one day, one hour, one minute, one second
    EXPECT_EQ(difference.days, 1);
    EXPECT_EQ(difference.seconds, 3661);
}

TEST(QuickRulesTest, AspectListAndLineStyles)
{
    // Stored value -> list position ("Full window", "Default", " 4 : 3", "16 : 9", " 5 : 4");
    // a value the list does not know shows as "Default".
    const int positions[][2] = {{0, 1}, {1, 0}, {2, 2}, {3, 3}, {4, 4}, {9, 1}, {5, 1}, {-1, 1}};
    for (const auto& [value, position] : positions)
        EXPECT_EQ(AspectPosition(value), position) << "value " << value;
    for (int position = 0; position < 5; ++position)
        EXPECT_EQ(AspectPosition(AspectValue(position)), position) << "position " << position;
    EXPECT_EQ(AspectValue(0), 1);
    EXPECT_EQ(AspectValue(3), 3);

    EXPECT_EQ(LineStyleOf(L".........."), 2);
    EXPECT_EQ(LineStyleOf(L"----------"), 1);
    EXPECT_EQ(LineStyleOf(L"__________"), 0);
    EXPECT_EQ(LineStyleOf(L"........."), -1);
    for (int style = 0; style < 3; ++style)
        EXPECT_EQ(LineStyleOf(LineStyleText(style)), style);
}

}  // namespace
