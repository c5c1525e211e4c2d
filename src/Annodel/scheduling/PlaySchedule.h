#pragma once
// The calendar side of timed programmes: the local minute the schedule checks
// against, the date key it compares play periods by, and the match of one play
// period. The local time comes from a settable source so that tests drive the
// schedule on a calendar of their own.

#include "common/property/PlayTimeInfo.h"

#include <cstdint>
#include <functional>

struct LocalMinute {
    int year = 2000;
    int month = 1;
    int day = 1;
    int weekday = 1;  // Monday 1 ... Sunday 7
    int hour = 0;
    int minute = 0;
};

// (year * 256 + month) * 256 + day, compared as an unsigned number.
constexpr uint32_t PlayDateKey(int year, int month, int day)
{
    return (uint32_t(year) * 256u + uint32_t(month)) * 256u + uint32_t(day);
}

// True when the period starts at this minute: its weekday bit is set, its time of
// day is this hour and minute, and its dates allow the day. An absent date is no
// limit on its side (a period with only a last day plays until that day); a period
// without a time of day never matches.
bool PlayPeriodMatches(const tagPlayTimeInfo& period, const LocalMinute& now);

// The local time now, from the installed source or the system clock.
LocalMinute CurrentLocalMinute();
// Tests: installs a source of the local time (empty restores the system clock).
void SetLocalMinuteSource(std::function<LocalMinute()> source);
