// The lunar calendar against the committed golden tables (every day 1901-2050, made
// once by make_calendar_golden.py from an independent table settled by an
// astronomical calendar) and against the rows the calendar is defined by.

#include "common/calendar/LunarCalendar.h"
#include "SunLongitude.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace lunar;

namespace {

// One golden row: the solar date on which a lunar month begins, then its lunar year, number, leap
// flag and length. A leap month repeats the number of the month before it.
struct GoldenMonth {
    int startYear, startMonth, startDay;
    int lunarYear, month;
    bool leap;
    int days;
};

std::vector<GoldenMonth> ReadGoldenMonths()
{
    // A file that cannot be opened yields no lines and an empty result; the row count asserted in
    // the first test catches that.
    std::ifstream in(std::string(WINTREL_TEST_DATA) + "/lunar_months.txt");
    std::vector<GoldenMonth> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        GoldenMonth m{};
        int leap = 0;
        char dash1 = 0, dash2 = 0;
        std::istringstream fields(line);
        fields >> m.startYear >> dash1 >> m.startMonth >> dash2 >> m.startDay >> m.lunarYear >> m.month >> leap >> m.days;
        // Reading an int stops at the dash, which the char then takes. A row that does not fit is
        // left out without a message; a gap between rows then breaks the contiguity check below.
        if (fields && dash1 == '-' && dash2 == '-') {
            m.leap = leap != 0;
            rows.push_back(m);
        }
    }
    return rows;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The day loop has its own month lengths, so it does not lean on the calendar it checks. m must be
// 1 to 12. 2000 is the one century year between 1901 and 2050, and it is a leap year.
int DaysInMonth(int y, int m)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0);
}

}  // namespace

TEST(LunarGolden, EveryDayOf1901To2050MatchesTheGoldenMonths)
{
    const std::vector<GoldenMonth> months = ReadGoldenMonths();
    ASSERT_GT(months.size(), 1850u);
    // Day counts of each month's first day.
    std::vector<int> starts;
    for (const GoldenMonth& m : months)
        starts.push_back(DaysSince1901(m.startMonth, m.startYear, m.startDay));
    for (size_t i = 0; i + 1 < months.size(); ++i)
        ASSERT_EQ(starts[i + 1] - starts[i], months[i].days) << "golden month " << i << " is not contiguous";

    size_t k = 0;
    int expectedCount = 0;
    int mismatches = 0;
    for (int y = 1901; y <= 2050; ++y) {
        for (int m = 1; m <= 12; ++m) {
            // expectedCount goes up once per day visited, so DaysSince1901 is held to plain
            // counting from 0 on 1 January 1901.
            for (int d = 1; d <= DaysInMonth(y, m); ++d, ++expectedCount) {
                const int n = DaysSince1901(m, y, d);
                ASSERT_EQ(n, expectedCount) << y << "-" << m << "-" << d;
                // 1 January 1901 was a Tuesday.
                ASSERT_EQ(WeekdayOf(m, y, d), (n + 2) % 7) << y << "-" << m << "-" << d;
                // Stops at the last month that starts on or before day n. Days come in ascending
                // order, so k never has to go back.
                while (k + 1 < months.size() && starts[k + 1] <= n)
                    ++k;
                const GoldenMonth& g = months[k];
                // The first day of a month is day 1, hence the + 1. On 1 January 1901 n is 0 and
                // the lunar day is 11, which calls for a start of -10.
                const LunarDate want{g.lunarYear, g.month, n - starts[k] + 1, g.leap};
                LunarDate got;
                SolarToLunar(m, y, d, got);
                // Every mismatch is counted but only the first ten are printed, so a broken table
                // cannot flood the output.
                if (!(got == want) && ++mismatches <= 10)
                    ADD_FAILURE() << y << "-" << m << "-" << d << ": got " << got.year << "-" << got.month << "-"
                                  << got.day << (got.leap ? " leap" : "") << ", want " << want.year << "-" << want.month
                                  << "-" << want.day << (want.leap ? " leap" : "");
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(LunarGolden, MonthLengthsAndLeapMonthsOfEveryYearMatchTheGolden)
{
    for (const GoldenMonth& g : ReadGoldenMonths()) {
        if (g.lunarYear < 1901)
            continue;
        // Two lengths are packed in one value: the regular month in the low 16 bits and the leap
        // month of the same number in the high 16. For the fourth month of 2020 that is 30 and 29,
        // as the edge dates below show.
        const uint32_t days = LunarMonthDays(g.lunarYear, g.month);
        if (g.leap) {
            EXPECT_EQ(LeapMonthOf(g.lunarYear), g.month) << g.lunarYear;
            EXPECT_EQ(static_cast<int>(days >> 16), g.days) << g.lunarYear << " leap " << g.month;
        } else {
            EXPECT_EQ(static_cast<int>(days & 0xFFFF), g.days) << g.lunarYear << "-" << g.month;
        }
    }
}

TEST(LunarGolden, SolarTermsOfEveryYearMatchTheGolden)
{
    std::ifstream in(std::string(WINTREL_TEST_DATA) + "/solar_terms.txt");
    std::string line;
    int years = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        int year = 0;
        fields >> year;
        for (int term = 0; term < 24; ++term) {
            int day = 0;
            fields >> day;
            // term counts from 0 here, two to a month: term 5 gives month 3 and index 1, the
            // second of March. SolarToLunar returns the same term counted from 1, so 6, and 0 on a
            // day without one.
            const int month = term / 2 + 1;
            ASSERT_EQ(SolarTermDay(year, month, term % 2), day) << year << " term " << term + 1;
            LunarDate date;
            EXPECT_EQ(SolarToLunar(month, year, day, date), term + 1) << year << " term " << term + 1;
            // The day before a term is not a term day.
            EXPECT_EQ(SolarToLunar(month, year, day - 1, date), 0) << year << " term " << term + 1;
        }
        ++years;
    }
    // Also fails when the file is missing, since the loop above then never runs.
    EXPECT_EQ(years, 150);
}

// The second source: each term's day is the Beijing day on which the sun reaches the
// term's longitude (285 degrees for January's first, 15 degrees a term). Since 1929 the
// calendar is reckoned in UTC+8; before, Beijing's local mean time (14 min 20 s behind)
// was used, and exactly these seven terms fell between the two midnights.
// The closest calls: 1951's winter solstice some 8 s after midnight (the 23rd), 1979's
// Great Cold (term 2) under a second before it (the 20th).
TEST(LunarAstronomy, EveryTermDayIsTheDayTheSunReachesItsLongitude)
{
    using namespace sunlongitude;
    // The handbooks' worked example: 1992 October 13.0 TD, 199 deg 54' 21.818".
    ASSERT_NEAR(ApparentLongitude(JulianDay(1992, 10, 13.0)), 199.906061, 0.00001);
    struct Term {
        int year, term;  // term 1-24, January's two first
        bool operator==(const Term&) const = default;
    };
    const Term localMeanTime[] = {{1909, 2}, {1911, 9}, {1912, 1}, {1912, 19}, {1917, 23}, {1927, 17}, {1928, 12}};
    constexpr double kStandard = 8.0 / 24, kBeijingMean = (7 + 45 / 60.0 + 40 / 3600.0) / 24;
    int checked = 0;
    for (int year = 1901; year <= 2050; ++year)
        for (int term = 1; term <= 24; ++term) {
            const int month = (term + 1) / 2;
            // Term 1 stands at 285 degrees; term 6 reaches 285 + 75 = 360, which fmod brings back
            // to 0. The sun passes a longitude once a year, so the date near the term, the 6th or
            // the 21st, says which passage is meant.
            const double moment = MomentOfLongitude(std::fmod(285.0 + 15.0 * (term - 1), 360.0),
                                                    JulianDay(year, month, term % 2 ? 6.0 : 21.0));
            // DeltaT is in seconds, so dividing by 86400 turns it into days before it is taken
            // from the dynamical time. The argument is the middle of the month as a decimal year.
            const double ut = moment - DeltaT(year + (month - 0.5) / 12) / 86400;
            const CalendarDay standard = DayOf(ut + kStandard);
            const CalendarDay mean = DayOf(ut + kBeijingMean);
            ASSERT_EQ(standard.month, month) << year << " term " << term;
            const bool early = std::find(std::begin(localMeanTime), std::end(localMeanTime), Term{year, term}) !=
                               std::end(localMeanTime);
            const int minutes = int(standard.fraction * 1440);
            if (early) {
                // A listed term must really fall on different days under the two offsets;
                // otherwise it would have no place in the list.
                EXPECT_NE(mean.day, standard.day) << year << " term " << term << " is no local-mean-time case";
                // Terms count from 1 here, so an odd term is the first of its month: 1 - term % 2
                // is 0 for term 1 and 1 for term 2.
                EXPECT_EQ(SolarTermDay(year, month, 1 - term % 2), mean.day) << year << " term " << term;
            } else {
                EXPECT_EQ(SolarTermDay(year, month, 1 - term % 2), standard.day)
                    << year << " term " << term << ": the sun reaches it at " << minutes / 60 << ":" << minutes % 60
                    << " (UTC+8) on day " << standard.day;
            }
            ++checked;
        }
    EXPECT_EQ(checked, 150 * 24);
}

// The rows, leap bytes and examples that define the tables.
TEST(LunarTables, GivenRowsHaveTheirWordsLeapMonthsAndLengths)
{
    struct Row {
        int year;
        uint16_t word;
        int leap;
        int days;
    };
    // In these rows a year without a leap month has 354 days; a thirteenth month brings it to 383
    // or 384.
    const Row rows[] = {
        {1901, 0x4AE0, 0, 354}, {1903, 0x5268, 5, 383}, {2000, 0xC960, 0, 354}, {2001, 0xD4A8, 4, 384},
        {2023, 0x4DA8, 2, 384}, {2033, 0x4AE8, 11, 384}, {2050, 0x55B0, 3, 384},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(MonthWordOf(r.year), r.word) << r.year;
        EXPECT_EQ(LeapMonthOf(r.year), r.leap) << r.year;
        EXPECT_EQ(LunarYearDays(r.year), r.days) << r.year;
    }
    EXPECT_EQ(MonthWordOf(2051), 0);
    EXPECT_EQ(MonthWordOf(2052), 0);
    // Leap bytes 00 50 04 00 20: 1903 month 5, 1906 month 4, 1909 month 2.
    const int leaps[10] = {0, 0, 5, 0, 0, 4, 0, 0, 2, 0};
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(LeapMonthOf(1901 + k), leaps[k]) << 1901 + k;
}

TEST(LunarTables, SolarTermsOf1901)
{
    // The high half of a byte is taken from 15 and the low half added to it: 0x96 for January
    // gives 15 - 9 = 6 and 15 + 6 = 21, the two days checked after the loop.
    const uint8_t row[12] = {0x96, 0xB4, 0x96, 0xA6, 0x97, 0x97, 0x78, 0x79, 0x79, 0x69, 0x78, 0x77};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(SolarTermDay(1901, m, 0), 15 - (row[m - 1] >> 4)) << m;
        EXPECT_EQ(SolarTermDay(1901, m, 1), 15 + (row[m - 1] & 0xF)) << m;
    }
    LunarDate date;
    EXPECT_EQ(SolarToLunar(1, 1901, 6, date), 1);
    EXPECT_EQ(SolarToLunar(1, 1901, 21, date), 2);
    EXPECT_EQ(SolarToLunar(1, 1901, 7, date), 0);
}

TEST(LunarConversion, EdgeDates)
{
    struct Case {
        int y, m, d;
        LunarDate want;
    };
    // The first rows cross from the eleventh month of lunar 1900, which ends on day 29, through
    // the twelfth, which ends on day 30, into lunar 1901.
    const Case cases[] = {
        {1901, 1, 1, {1900, 11, 11, false}},
        {1901, 1, 19, {1900, 11, 29, false}},
        {1901, 1, 20, {1900, 12, 1, false}},
        {1901, 2, 18, {1900, 12, 30, false}},
        {1901, 2, 19, {1901, 1, 1, false}},
        // The leap fourth month of 2020 (23 May to 20 June) and the fifth after it.
        {2020, 5, 22, {2020, 4, 30, false}},
        {2020, 5, 23, {2020, 4, 1, true}},
        {2020, 6, 20, {2020, 4, 29, true}},
        {2020, 6, 21, {2020, 5, 1, false}},
        // The months where the independent table is a day off.
        {1933, 7, 22, {1933, 5, 30, true}},
        {1954, 11, 25, {1954, 11, 1, false}},
        {1956, 12, 2, {1956, 11, 1, false}},
        {1978, 9, 2, {1978, 7, 30, false}},
        {2050, 12, 31, {2050, 11, 18, false}},
    };
    for (const Case& c : cases) {
        LunarDate got;
        SolarToLunar(c.m, c.y, c.d, got);
        EXPECT_EQ(got, c.want) << c.y << "-" << c.m << "-" << c.d << " gave " << got.year << "-" << got.month << "-"
                               << got.day;
    }
    EXPECT_EQ(WeekdayOf(1, 2001, 1), 1);
    EXPECT_EQ(WeekdayOf(2, 2000, 29), 2);
    EXPECT_EQ(DaysSince1901(1, 1901, 1), 0);
}

TEST(LunarConversion, OutsideTheTablesGivesNoDateAndReadsNothing)
{
    // Starts with values unlike a default LunarDate, so the comparison below proves that the call
    // clears the result.
    LunarDate date{1, 1, 1, true};
    EXPECT_EQ(SolarToLunar(12, 1900, 31, date), 0);
    EXPECT_EQ(date, LunarDate{});
    // The last day of lunar 2050 is the last with a date.
    const int lastDay = DaysSince1901(2, 2051, 10);
    EXPECT_EQ(LunarFromDays(lastDay), (LunarDate{2050, 12, 29, false}));
    EXPECT_EQ(LunarFromDays(lastDay + 1), LunarDate{});
    EXPECT_EQ(LunarFromDays(1000000), LunarDate{});
    EXPECT_EQ(LunarFromDays(-1), LunarDate{});
    // A failed time conversion gives year, month and day 0.
    EXPECT_EQ(SolarToLunar(0, 0, 0, date), 0);
    EXPECT_EQ(date, LunarDate{});
    EXPECT_EQ(WeekdayOf(0, 2000, 1), 0);
    EXPECT_EQ(WeekdayOf(13, 2000, 1), 0);
    EXPECT_EQ(SolarTermDay(2051, 1, 0), 0);
    EXPECT_EQ(SolarTermDay(1900, 12, 1), 0);
    EXPECT_EQ(SolarTermDay(2000, 13, 0), 0);
    // Year 1900 gives 30 rather than 0, unlike the year and months outside the tables on the next
    // lines.
    EXPECT_EQ(LunarMonthDays(1900, 5), 30u);
    EXPECT_EQ(LunarMonthDays(2053, 1), 0u);
    EXPECT_EQ(LunarMonthDays(2000, 0), 0u);
    EXPECT_EQ(LunarMonthDays(2000, 13), 0u);
    EXPECT_EQ(LeapMonthOf(1900), 0);
    EXPECT_EQ(LeapMonthOf(2300), 0);
}

TEST(LunarNames, YearsMonthsAndDays)
{
    struct Year {
        int year;
        const wchar_t* stemBranch;
        const wchar_t* zodiac;
    };
    // The names repeat every 60 years, and 1984 opens a cycle, as does year 4. 1901 is 1897 years
    // after year 4, and 1897 mod 60 = 37: stem 7 and branch 1 counted from 0. For year 3 the
    // difference is -1, which must wrap to 59, the last pair.
    const Year years[] = {{1901, L"辛丑", L"牛"}, {1984, L"甲子", L"鼠"}, {2020, L"庚子", L"鼠"},
                          {2024, L"甲辰", L"龙"}, {2050, L"庚午", L"马"}, {3, L"癸亥", L"猪"}};
    for (const Year& y : years) {
        EXPECT_EQ(StemBranchName(y.year), y.stemBranch) << y.year;
        EXPECT_EQ(ZodiacName(y.year), y.zodiac) << y.year;
    }
    const std::pair<int, const wchar_t*> months[] = {{1, L"正月"},  {2, L"二月"},    {10, L"十月"},   {11, L"十一月"},
                                                     {12, L"十二月"}, {13, L"十二月"}, {0, L"十二月"}};
    for (const auto& [m, name] : months)
        EXPECT_EQ(LunarMonthName(m), name) << m;
    // Days 1 to 10 take 初 and 21 to 29 take 廿, while 20 and 30 have forms of their own; 0 and 31
    // give an empty string.
    const std::pair<int, const wchar_t*> days[] = {{1, L"初一"},  {9, L"初九"},  {10, L"初十"}, {11, L"十一"},
                                                   {19, L"十九"}, {20, L"二十"}, {21, L"廿一"}, {29, L"廿九"},
                                                   {30, L"三十"}, {0, L""},     {31, L""}};
    for (const auto& [d, name] : days)
        EXPECT_EQ(LunarDayName(d), name) << d;
}
