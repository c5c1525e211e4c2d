/*
 * Splits seconds into days and clock parts and writes numbers into "%d" patterns; both text
 * functions end in FillNumbers.
 */
#include "common/editors/ClockRules.h"

namespace editors {

std::array<int, 4> SplitTimeDifference(int seconds)
{
    const int s = seconds > 0 ? seconds : 0;
    // 93784 gives 1, 2, 3, 4; the days have no upper limit.
    return {s / 86400, s % 86400 / 3600, s % 3600 / 60, s % 60};
}

std::wstring FillNumbers(std::wstring pattern, std::initializer_list<int> values)
{
    auto value = values.begin();
    for (size_t at = pattern.find(L"%d"); at != std::wstring::npos && value != values.end();
         at = pattern.find(L"%d", at)) {
        const std::wstring number = std::to_wstring(*value++);
        pattern.replace(at, 2, number);
        // The search goes on behind the inserted number. Surplus "%d" marks stay as they are, and
        // surplus values are dropped.
        at += number.size();
    }
    return pattern;
}

std::wstring TimeDifferenceText(const std::wstring& pattern, int seconds)
{
    const auto parts = SplitTimeDifference(seconds);
    return FillNumbers(pattern, {parts[0], parts[1], parts[2], parts[3]});
}

std::wstring ArriveTimeText(const SYSTEMTIME& time)
{
    return FillNumbers(L"%d-%d-%d %d:%d:%d", {time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                                              time.wSecond});
}

}  // namespace editors
