// The text clock forms: the exact strings of their five pieces and the row layout.

#include "FixedMeasurer.h"
#include "Wintrel/FaceTexts.h"

#include <gtest/gtest.h>

using namespace wintrel;

namespace {

// Sunday comes first, so a weekday counted from Sunday as 0 picks its own name: Saturday is index
// 6.
const std::array<std::wstring, 7> kWeek = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};

TimeFields At(int y, int mo, int d, int h, int mi, int s) { return {y, mo, d, h, mi, s}; }

// Relies on the other switches being off in a fresh TextFormSettings. Style 0 counts twelve hours,
// so 0 becomes 12 and 13 becomes 01; style 1 keeps the hour of the day.
TextFormSettings TimeOnly(int hourStyle)
{
    TextFormSettings s;
    s.showHour = s.showMinute = s.showSecond = s.showHalfDay = true;
    s.hourStyle = hourStyle;
    return s;
}

// Style 0 writes the whole year, style 1 its last two digits.
TextFormSettings DateOnly(int yearStyle)
{
    TextFormSettings s;
    s.showYear = s.showMonth = s.showDay = true;
    s.yearStyle = yearStyle;
    return s;
}

}  // namespace

TEST(TextForms, TimePieces)
{
    struct Case {
        int type, hourStyle;
        TimeFields time;
        const wchar_t* want;
    };
    // The hour has two digits, the minute and second no leading zero: 13:05:09 in style 0 gives
    // "01:5:9".
    const Case cases[] = {
        {kTextDashed, 0, At(2024, 3, 9, 0, 7, 3), L"12:7:3 AM"},
        {kTextDashed, 0, At(2024, 3, 9, 12, 30, 0), L"12:30:0 AM"},
        {kTextDashed, 0, At(2024, 3, 9, 13, 5, 9), L"01:5:9 PM"},
        {kTextSlashed, 0, At(2024, 3, 9, 0, 7, 3), L"12:7:3 AM"},
        {kTextSlashed, 0, At(2024, 3, 9, 13, 5, 9), L"01:5:9 PM"},
        {kTextSlashed, 1, At(2024, 3, 9, 23, 59, 59), L"23:59:59 PM"},
        {kTextDashed, 1, At(2024, 3, 9, 9, 5, 0), L"09:5:0 AM"},
        {kTextChinese, 1, At(2024, 3, 9, 15, 4, 5), L"下午 15:4:5"},
        {kTextChinese, 0, At(2024, 3, 9, 15, 4, 5), L"下午 03:4:5"},
        {kTextChinese, 0, At(2024, 3, 9, 11, 0, 0), L"上午 11:0:0"},
    };
    // The places in the result are fixed: 0 label, 1 solar date, 2 lunar date, 3 weekday, 4 time.
    for (const Case& c : cases)
        EXPECT_EQ(BuildTextPieces(c.type, TimeOnly(c.hourStyle), c.time, kWeek)[4], c.want) << c.type;

    TextFormSettings noHalf = TimeOnly(1);
    noHalf.showHalfDay = false;
    EXPECT_EQ(BuildTextPieces(kTextDashed, noHalf, At(2024, 3, 9, 0, 0, 0), kWeek)[4], L"00:0:0");
    // The separator test looks at the whole time string, half-day mark included.
    TextFormSettings noHour = TimeOnly(1);
    noHour.showHour = false;
    // The Chinese form puts the mark in front, so the string already holds text when the minute
    // comes and a colon is written. In the dashed form below the mark comes last, so the minute
    // starts the string without a colon.
    EXPECT_EQ(BuildTextPieces(kTextChinese, noHour, At(2024, 3, 9, 8, 4, 5), kWeek)[4], L"上午 :4:5");
    EXPECT_EQ(BuildTextPieces(kTextDashed, noHour, At(2024, 3, 9, 8, 4, 5), kWeek)[4], L"4:5 AM");
}

TEST(TextForms, DatePieces)
{
    struct Case {
        int type;
        TextFormSettings settings;
        TimeFields time;
        const wchar_t* want;
    };
    TextFormSettings noDay = DateOnly(0);
    noDay.showDay = false;
    TextFormSettings yearOnly = DateOnly(0);
    yearOnly.showMonth = yearOnly.showDay = false;
    // Month and day are not padded, but a short year is: 2009 gives 09. A part that is off takes
    // its separator with it, so without the day 9/3/2024 becomes 3/2024.
    const Case cases[] = {
        {kTextDashed, DateOnly(0), At(2010, 5, 30, 10, 30, 50), L"2010-5-30"},
        {kTextSlashed, DateOnly(0), At(2010, 5, 30, 10, 30, 50), L"30/5/2010"},
        {kTextChinese, DateOnly(0), At(2010, 5, 30, 10, 30, 50), L"2010年5月30日"},
        {kTextDashed, DateOnly(1), At(2024, 3, 9, 0, 0, 0), L"24-3-9"},
        {kTextSlashed, DateOnly(1), At(2024, 3, 9, 0, 0, 0), L"9/3/24"},
        {kTextChinese, DateOnly(1), At(2024, 3, 9, 0, 0, 0), L"24年3月9日"},
        {kTextDashed, DateOnly(1), At(2009, 3, 9, 0, 0, 0), L"09-3-9"},
        {kTextSlashed, noDay, At(2024, 3, 9, 0, 0, 0), L"3/2024"},
        {kTextDashed, noDay, At(2024, 3, 9, 0, 0, 0), L"2024-3"},
        {kTextSlashed, yearOnly, At(2024, 3, 9, 0, 0, 0), L"2024"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildTextPieces(c.type, c.settings, c.time, kWeek)[1], c.want) << c.want;
}

TEST(TextForms, LunarWeekAndLabelPieces)
{
    TextFormSettings s;
    s.label = L"Hall";
    s.showLunarYear = s.showLunarMonth = s.showLunarDay = s.showWeek = true;
    // 9 March 2024 is the 29th day of the first month of 甲辰, a Saturday.
    TextPieces p = BuildTextPieces(kTextDashed, s, At(2024, 3, 9, 10, 0, 0), kWeek);
    EXPECT_EQ(p[0], L"Hall");
    EXPECT_EQ(p[2], L"龙(甲辰)年正月廿九");
    EXPECT_EQ(p[3], L"Sat");
    // A piece that is off stays in its place as an empty string, so the others keep their index.
    EXPECT_EQ(p[1], L"");
    EXPECT_EQ(p[4], L"");
    // Before the lunar new year the lunar year is the previous one.
    s.showLunarMonth = s.showLunarDay = false;
    // The year 甲辰 began on 10 February 2024, so the day before still belongs to 癸卯.
    EXPECT_EQ(BuildTextPieces(kTextChinese, s, At(2024, 2, 9, 10, 0, 0), kWeek)[2], L"兔(癸卯)年");

    // All switches off and no label: nothing.
    const TextPieces none = BuildTextPieces(kTextSlashed, TextFormSettings{}, At(2024, 3, 9, 0, 0, 0), kWeek);
    for (const std::wstring& piece : none)
        EXPECT_TRUE(piece.empty());
    // A time that could not be converted leaves only the label.
    TextFormSettings all = DateOnly(0);
    all.label = L"L";
    // Switches of several pieces are on, so their emptiness below comes from the time and not from
    // the settings.
    all.showHour = all.showWeek = all.showLunarDay = true;
    const TextPieces failed = BuildTextPieces(kTextDashed, all, TimeFields{}, kWeek);
    EXPECT_EQ(failed[0], L"L");
    for (size_t i = 1; i < failed.size(); ++i)
        EXPECT_TRUE(failed[i].empty()) << i;
}

TEST(TextForms, MultiRowLayout)
{
    // One piece 40 x 20 in 200 x 100: centred with equal gaps.
    std::array<TextSize, 5> sizes{};
    sizes[4] = {40, 20};
    // The second argument is the number of pieces that have a size; the last chooses rows (true)
    // or one single row (false). Here the gap is (100 - 20) / 2 = 40 and x is (200 - 40) / 2 = 80.
    auto spots = LayoutTextPieces(sizes, 1, 200, 100, true);
    EXPECT_TRUE(spots[4].drawn);
    EXPECT_FALSE(spots[0].drawn);
    EXPECT_DOUBLE_EQ(spots[4].y, 40);
    EXPECT_DOUBLE_EQ(spots[4].x, 80);

    // Three pieces: gap (100 - 60) / 4 = 10.
    sizes = {TextSize{30, 20}, TextSize{}, TextSize{50, 20.5}, TextSize{}, TextSize{40, 20}};
    spots = LayoutTextPieces(sizes, 3, 200, 100, true);
    // The height of 20.5 checks the rounding: a gap taken from the full 60.5 would be 9.875
    // instead of 10.
    EXPECT_DOUBLE_EQ(spots[0].y, 10);
    EXPECT_DOUBLE_EQ(spots[2].y, 40);
    EXPECT_DOUBLE_EQ(spots[4].y, 70);  // trunc(40 + 20.5) + 10
    EXPECT_DOUBLE_EQ(spots[2].x, 75);

    // Heights reaching H: packed from the top, may run past the bottom.
    sizes = {TextSize{10, 30}, TextSize{10, 30}, TextSize{10, 30}, TextSize{10, 30}, TextSize{10, 30}};
    // Five heights of 30 make 150, more than 100, so the gap is 0 and the last piece starts at
    // 120.
    spots = LayoutTextPieces(sizes, 5, 200, 100, true);
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(spots[i].y, 30 * i) << i;
}

TEST(TextForms, SingleRowLayout)
{
    std::array<TextSize, 5> sizes = {TextSize{30, 20}, TextSize{}, TextSize{}, TextSize{}, TextSize{50, 10}};
    auto spots = LayoutTextPieces(sizes, 2, 200, 100, false);
    EXPECT_DOUBLE_EQ(spots[0].x, 40);  // gap (200 - 80) / 3
    // Gap, first piece, gap: 40 + 30 + 40. Each piece is centred in height by itself, hence 40 and
    // 45 below.
    EXPECT_DOUBLE_EQ(spots[4].x, 110);
    EXPECT_DOUBLE_EQ(spots[0].y, 40);
    EXPECT_DOUBLE_EQ(spots[4].y, 45);
    sizes = {TextSize{150, 20}, TextSize{}, TextSize{}, TextSize{}, TextSize{100, 20}};
    // Widths of 250 exceed 200, so the gap is 0, not negative, and the second piece runs past the
    // right edge.
    spots = LayoutTextPieces(sizes, 2, 200, 100, false);
    EXPECT_DOUBLE_EQ(spots[0].x, 0);
    EXPECT_DOUBLE_EQ(spots[4].x, 150);
}

TEST(TextForms, SolarDateFormatFillsOnlyNumbers)
{
    EXPECT_EQ(FormatMonthDay(L"%d月%d日", 3, 9), L"3月9日");
    EXPECT_EQ(FormatMonthDay(L"%d/%d", 12, 31), L"12/31");
    EXPECT_EQ(FormatMonthDay(L"", 3, 9), L"");
    // A language text with other conversions cannot make the formatter read more.
    EXPECT_EQ(FormatMonthDay(L"%s %d %d %d %%", 3, 9), L"%s 3 9 %d %");
}
