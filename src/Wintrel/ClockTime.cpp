/*
 * Supplies the system time in whole seconds, shifts it by an item's difference and splits it into
 * local calendar fields.
 */
#include "Wintrel/ClockTime.h"

#include <chrono>
#include <ctime>

namespace wintrel {

TimeFields LocalFields(int64_t seconds)
{
    TimeFields out;
    if (seconds < 0)
        return out;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm))
        return out;
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    out.year = tm.tm_year + 1900;
    out.month = tm.tm_mon + 1;
    out.day = tm.tm_mday;
    out.hour = tm.tm_hour;
    out.minute = tm.tm_min;
    out.second = tm.tm_sec;
    return out;
}

int64_t ApplyTimeDifference(int64_t displayClock, int difference, bool subtract)
{
    // 1000 minus 3600 gives -2600, for which LocalFields returns its fallback.
    return subtract ? displayClock - difference : displayClock + difference;
}

SecondsClock SystemSecondsClock()
{
    return [] {
        return static_cast<int64_t>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    };
}

}  // namespace wintrel
