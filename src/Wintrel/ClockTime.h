#pragma once
// The time a clock face shows: the display clock of the player (frozen while
// paused), the item's time difference, and its local calendar fields.

#include <cstdint>
#include <functional>

namespace wintrel {

struct TimeFields {
    int year = 0, month = 0, day = 0;     // 0 when the conversion failed
    int hour = -1, minute = -1, second = -1;  // -1 when the conversion failed

    friend bool operator==(const TimeFields&, const TimeFields&) = default;
};

// Local-time fields of seconds since 1970; the fallback values above when the time
// cannot be converted (before 1970).
TimeFields LocalFields(int64_t seconds);

// Display clock plus the difference, or minus it when subtract is set.
int64_t ApplyTimeDifference(int64_t displayClock, int difference, bool subtract);

// Seconds since 1970, as the system clock gives them; tests inject their own.
using SecondsClock = std::function<int64_t()>;
SecondsClock SystemSecondsClock();

}  // namespace wintrel
