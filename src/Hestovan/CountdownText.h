#pragma once
// The text of a countdown: the seconds left until the arrival time as days, hours,
// minutes and seconds, each part only when its switch is on. The largest part shown
// also counts the larger units that are switched off, so no whole days (or hours)
// disappear from the count.

#include "platform/WinRecords.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hestovan {

struct CountdownParts {
    bool day = true;
    bool hour = true;
    bool minute = true;
    bool second = true;
};

// "%d天%d时%d分%d秒"; the day part only when the whole days left are more than 0.
std::wstring CountdownText(int64_t secondsLeft, const CountdownParts& parts);

// The arrival time as local seconds since 1970; a year below 1900 counts as time 0.
// None for a time with a field out of range (month outside 1-12, day outside 1-31,
// hour above 23, minute or second above 59) or one the calendar cannot convert.
std::optional<int64_t> ArrivalSeconds(const SYSTEMTIME& arrival);

}  // namespace hestovan
