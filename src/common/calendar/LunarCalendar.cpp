/*
 * Finds the weekday, lunar date and solar term of a solar date and spells the lunar names.
 * SolarToLunar turns the date into a day number with DaysSince1901, and LunarFromDays counts that
 * number down through the year and month lengths that LunarMonthDays unpacks from the tables. The
 * solar term comes from a table of its own, by solar year and month. Nothing changes between calls
 * except the end of the tables, which is computed on first use.
 */
#include "common/calendar/LunarCalendar.h"

#include "common/calendar/LunarTables.h"

namespace lunar {

namespace {

bool IsGregorianLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool ValidMonth(int month) { return month >= 1 && month <= 12; }

// Day count of the day after the last day of lunar 2050, found once.
int TableEndDays()
{
    static const int end = [] {
        int n = 49;  // lunar 1901-1-1
        for (int y = kFirstYear; y <= kLastYear; ++y)
            n += LunarYearDays(y);
        return n;
    }();
    return end;
}

}  // namespace

int WeekdayOf(int month, int year, int day)
{
    static constexpr int kOffset[12] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
    if (!ValidMonth(month) || year < 1)
        return 0;
    // 365 days are 52 weeks and a day, so each past year moves the weekday by one and each past
    // leap day by one more. For 1 January 1901: 4 + 0 - 19 + 3 + 475 + 1 = 464, and 464 % 7 = 2, a
    // Tuesday.
    const int p = year - 1;
    // A 16-bit sum, as the faces always computed it; no date of the tables reaches it.
    uint16_t s = static_cast<uint16_t>(p / 400 + kOffset[month - 1] - p / 100 + p % 7 + p / 4 + day);
    if (IsGregorianLeap(year) && month > 2)
        ++s;
    return s % 7;
}

int DaysSince1901(int month, int year, int day)
{
    static constexpr int kStart[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    if (!ValidMonth(month))
        month = 1;
    const int p = year - 1;
    // The constant makes 1 January 1901 day 0: 693865 + 4 + 475 - 19 + 0 + 1 = 694326. Leap days
    // of past years are in the quotients of `p`; the one of this year is added below, from March
    // on.
    int n = 365 * year + p / 400 + p / 4 - p / 100 + kStart[month - 1] + day - 694326;
    if (IsGregorianLeap(year) && month > 2)
        ++n;
    return n;
}

uint16_t MonthWordOf(int lunarYear)
{
    if (lunarYear < kFirstYear || lunarYear >= kFirstYear + kMonthWordCount)
        return 0;
    return kMonthWords[lunarYear - kFirstYear];
}

int LeapMonthOf(int lunarYear)
{
    const int k = lunarYear - kFirstYear;
    if (k < 0 || k / 2 >= kLeapByteCount)
        return 0;
    const uint8_t b = kLeapNibbles[k / 2];
    return (k % 2 == 0) ? (b >> 4) : (b & 0x0F);
}

uint32_t LunarMonthDays(int lunarYear, int lunarMonth)
{
    if (lunarYear < kFirstYear)
        return 30;
    if (lunarYear >= kFirstYear + kMonthWordCount || !ValidMonth(lunarMonth))
        return 0;
    const uint16_t word = MonthWordOf(lunarYear);
    const int leap = LeapMonthOf(lunarYear);
    // With leap month 4, month 4 is bit 12, the leap month bit 11 and month 5 bit 10; without one,
    // month 5 is bit 11.
    const int bit = (leap != 0 && lunarMonth > leap) ? 15 - lunarMonth : 16 - lunarMonth;
    uint32_t result = (word >> bit) & 1 ? 30 : 29;
    if (lunarMonth == leap)
        result |= static_cast<uint32_t>(((word >> (15 - lunarMonth)) & 1) ? 30 : 29) << 16;
    return result;
}

int LunarYearDays(int lunarYear)
{
    int total = 0;
    for (int m = 1; m <= 12; ++m) {
        const uint32_t days = LunarMonthDays(lunarYear, m);
        total += static_cast<int>(days & 0xFFFF) + static_cast<int>(days >> 16);
    }
    return total;
}

LunarDate LunarFromDays(int n)
{
    // The upper bound also keeps the year loop finite: past the month words a year has 0 days, and
    // `n` would never drop below that.
    if (n < 0 || n >= TableEndDays())
        return {};
    // The 49 days before lunar 1901 have no month word and are mapped directly: 0 to 18 are days
    // 11 to 29 of month 11, 19 to 48 days 1 to 30 of month 12.
    if (n <= 48) {
        // 1 January 1901 is the 11th day of the 11th month of 1900.
        if (n > 18)
            return {1900, 12, n - 18, false};
        return {1900, 11, n + 11, false};
    }
    n -= 49;
    int year = kFirstYear;
    while (n >= LunarYearDays(year))
        n -= LunarYearDays(year++);
    const int leap = LeapMonthOf(year);
    for (int month = 1; month <= 12; ++month) {
        const uint32_t days = LunarMonthDays(year, month);
        const int normal = static_cast<int>(days & 0xFFFF);
        if (n < normal)
            return {year, month, n + 1, false};
        n -= normal;
        // The leap month comes right after the month whose number it shares, so its days must be
        // used up before the next month is tried.
        if (month == leap) {
            const int leapDays = static_cast<int>(days >> 16);
            if (n < leapDays)
                return {year, month, n + 1, true};
            n -= leapDays;
        }
    }
    return {};  // not reached with consistent tables
}

int SolarTermDay(int year, int month, int index)
{
    if (year < kFirstYear || year > kLastYear || !ValidMonth(month) || index < 0 || index > 1)
        return 0;
    const uint8_t b = kSolarTerms[year - kFirstYear][month - 1];
    // A byte 0x96 would put the terms on days 15 - 9 = 6 and 15 + 6 = 21.
    return index == 0 ? 15 - (b >> 4) : 15 + (b & 0x0F);
}

int SolarToLunar(int month, int year, int day, LunarDate& out)
{
    out = LunarFromDays(DaysSince1901(month, year, day));
    if (out.year == 0)
        return 0;
    // Goes by the solar year, so a date early in 2051 that still belongs to lunar 2050 gets a
    // lunar date but no term.
    const int termDay = SolarTermDay(year, month, day < 15 ? 0 : 1);
    // A term on 21 March is number 2 * 3 - 1 + 1 = 6, one on 5 March number 5.
    if (termDay != 0 && day == termDay)
        return 2 * month - 1 + (day > 15 ? 1 : 0);
    return 0;
}

namespace {

constexpr wchar_t kStems[] = L"甲乙丙丁戊己庚辛壬癸";
constexpr wchar_t kBranches[] = L"子丑寅卯辰巳午未申酉戌亥";
constexpr wchar_t kAnimals[] = L"鼠牛虎兔龙蛇马羊猴鸡狗猪";
constexpr wchar_t kMonthNumerals[] = L"正二三四五六七八九十";
constexpr wchar_t kDayTens[] = L"初十廿三";
constexpr wchar_t kDayUnits[] = L"一二三四五六七八九十";

// Remainder from 0 to base - 1 for negative values too, as the name tables are indexed with it:
// Mod(-1, 10) is 9.
int Mod(int value, int base) { return ((value % base) + base) % base; }

}  // namespace

std::wstring StemBranchName(int year)
{
    // Year 4 starts both cycles. For 2020, 2016 % 10 = 6 and 2016 % 12 = 0 give 庚子.
    return {kStems[Mod(year - 4, 10)], kBranches[Mod(year - 4, 12)]};
}

std::wstring ZodiacName(int year) { return {kAnimals[Mod(year - 4, 12)]}; }

std::wstring LunarMonthName(int month)
{
    if (month >= 1 && month <= 10)
        return std::wstring{kMonthNumerals[month - 1]} + L"月";
    if (month == 11)
        return L"十一月";
    return L"十二月";
}

std::wstring LunarDayName(int day)
{
    if (day < 1 || day > 30)
        return {};
    // The whole tens are named as everyone writes them: 初十, 二十, 三十.
    if (day == 20)
        return L"二十";
    if (day == 30)
        return L"三十";
    // Day 10 takes 初 and 十, day 21 takes 廿 and 一. Days 20 and 30 would come out as 十十 and 廿十 here,
    // hence the cases above.
    return {kDayTens[(day - 1) / 10], kDayUnits[(day - 1) % 10]};
}

}  // namespace lunar
