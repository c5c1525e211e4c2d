/*
 * Converts between times and countdown values: seconds left become text, and a calendar time
 * becomes seconds.
 */
#include "Hestovan/CountdownText.h"

#include <ctime>

namespace hestovan {

std::wstring CountdownText(int64_t secondsLeft, const CountdownParts& parts)
{
    std::wstring text;
    int64_t rest = secondsLeft;
    const auto take = [&rest](int64_t unit) {
        const int64_t value = rest / unit;  // truncates toward zero, as the count runs below zero
        rest -= value * unit;
        return value;
    };
    // Each part takes its units out of `rest`, so the order must run from large to small. 90061
    // seconds give 1, 1, 1 and 1; without the day part the hours become 25. For -3661 the day is
    // skipped and the others are -1 each.
    if (parts.day && rest / 86400 > 0)
        text += std::to_wstring(take(86400)) + L"天";
    if (parts.hour)
        text += std::to_wstring(take(3600)) + L"时";
    if (parts.minute)
        text += std::to_wstring(take(60)) + L"分";
    if (parts.second)
        text += std::to_wstring(rest) + L"秒";
    return text;
}

std::optional<int64_t> ArrivalSeconds(const SYSTEMTIME& arrival)
{
    if (arrival.wMonth < 1 || arrival.wMonth > 12 || arrival.wDay < 1 || arrival.wDay > 31 || arrival.wHour > 23 ||
        arrival.wMinute > 59 || arrival.wSecond > 59)
        return std::nullopt;
    if (arrival.wYear < 1900)
        return 0;
    // mktime carries surplus days over, so 31 April counts as 1 May.
    std::tm local {};
    local.tm_year = arrival.wYear - 1900;
    local.tm_mon = arrival.wMonth - 1;
    local.tm_mday = arrival.wDay;
    local.tm_hour = arrival.wHour;
    local.tm_min = arrival.wMinute;
    local.tm_sec = arrival.wSecond;
    // Lets mktime work out whether daylight saving applies on that date.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == std::time_t(-1) && !(local.tm_year == 69 && local.tm_mon == 11 && local.tm_mday == 31))
        return std::nullopt;
    return int64_t(seconds);
}

}  // namespace hestovan
