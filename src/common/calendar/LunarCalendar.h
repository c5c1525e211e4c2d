#pragma once
// The Chinese lunar calendar of 1901 to 2050 as the clock faces show it: weekday and
// day count of a solar date, the lunar year, month and day of a solar date from
// packed month tables, the solar terms of a day, and the names of lunar years,
// months and days. Pure arithmetic on small tables; no Qt.
//
// Every lookup is guarded: a date outside the tables (before 1 January 1901, after
// lunar 2050) or a month or day out of range gives the values documented below and
// never reads outside a table.

#include <cstdint>
#include <string>

namespace lunar {

// First and last lunar years of the tables.
constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2050;

struct LunarDate {
    int year = 0;   // 0: no lunar date (outside the tables)
    int month = 0;  // 1 to 12; a leap month carries the number of the month before it
    int day = 0;    // 1 to 30
    bool leap = false;

    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// 0 Sunday ... 6 Saturday; 0 for a month outside 1-12 or a year before 1.
int WeekdayOf(int month, int year, int day);
// Days from 1 January 1901 (that day is 0); negative before it. A month outside
// 1-12 counts as January.
int DaysSince1901(int month, int year, int day);
// Low 16 bits: the days of the month; high 16 bits: the days of the leap month that
// follows it (0 when none). 30 for years before 1901; 0 for years after the tables
// or a month outside 1-12.
uint32_t LunarMonthDays(int lunarYear, int lunarMonth);
// Sum of both halves of LunarMonthDays over months 1-12.
int LunarYearDays(int lunarYear);
// The lunar date of a day count of DaysSince1901; a date with year 0 outside
// 1 January 1901 to the end of lunar 2050.
LunarDate LunarFromDays(int days);
// The lunar date of a solar date, and the number (1-24, January's two first) of the
// solar term that falls on the date, or 0. Outside the tables: year 0 and 0.
int SolarToLunar(int month, int year, int day, LunarDate& out);
// Day of the month of a solar month's first (index 0) or second (1) solar term;
// 0 outside 1901-2050 or for a month outside 1-12.
int SolarTermDay(int year, int month, int index);
// The leap month of a lunar year (0: none, or outside the tables).
int LeapMonthOf(int lunarYear);
// The packed month word of a lunar year (0 outside the tables).
uint16_t MonthWordOf(int lunarYear);

// Names.
std::wstring StemBranchName(int year);  // two characters, e.g. 庚子
std::wstring ZodiacName(int year);      // one character, e.g. 鼠
std::wstring LunarMonthName(int month); // 正月 ... 十一月; 十二月 for 12 and any other value
std::wstring LunarDayName(int day);     // 初一 ... 三十; empty outside 1-30

}  // namespace lunar
