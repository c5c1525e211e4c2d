/*
 * Decides whether a play period starts at a given local minute, and supplies that minute from the
 * system clock or from a replaceable source. The source is shared by all threads and guarded by
 * g_sourceLock.
 */
#include "Annodel/scheduling/PlaySchedule.h"

#include <ctime>
#include <mutex>
#include <utility>

namespace {

std::mutex g_sourceLock;
std::function<LocalMinute()> g_source;

LocalMinute SystemLocalMinute()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalMinute result;
    result.year = local.tm_year + 1900;
    result.month = local.tm_mon + 1;
    result.day = local.tm_mday;
    // tm_wday counts Sunday as 0; here Monday is 1 and Sunday 7.
    result.weekday = local.tm_wday == 0 ? 7 : local.tm_wday;
    result.hour = local.tm_hour;
    result.minute = local.tm_min;
    return result;
}

}  // namespace

bool PlayPeriodMatches(const tagPlayTimeInfo& period, const LocalMinute& now)
{
    // Monday is bit 0: a mask of 0x1f covers Monday to Friday, and Saturday tests 1 << 5. A period
    // without a time never matches.
    if (now.weekday < 1 || now.weekday > 7 || !(period.weekdays & (1 << (now.weekday - 1))))
        return false;
    if (!period.time || period.time->hour != now.hour || period.time->minute != now.minute)
        return false;
    const uint32_t today = PlayDateKey(now.year, now.month, now.day);
    // Both dates are inclusive, and an absent one leaves its side open.
    if (period.startDate &&
        today < PlayDateKey(period.startDate->year, period.startDate->month, period.startDate->day))
        return false;
    if (period.endDate && today > PlayDateKey(period.endDate->year, period.endDate->month, period.endDate->day))
        return false;
    return true;
}

LocalMinute CurrentLocalMinute()
{
    std::function<LocalMinute()> source;
    {
        std::lock_guard lock(g_sourceLock);
        // Copied so that the source runs outside the lock and may itself call SetLocalMinuteSource
        // without deadlock.
        source = g_source;
    }
    return source ? source() : SystemLocalMinute();
}

void SetLocalMinuteSource(std::function<LocalMinute()> source)
{
    std::lock_guard lock(g_sourceLock);
    // An empty function brings the system clock back.
    g_source = std::move(source);
}
