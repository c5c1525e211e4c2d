#pragma once
// The texts and splits of a clock's time difference and a countdown's arrival time.

#include "platform/WinRecords.h"

#include <array>
#include <initializer_list>
#include <string>

namespace editors {

// Days, hours, minutes and seconds of a non-negative number of seconds (a negative
// one counts as 0).
std::array<int, 4> SplitTimeDifference(int seconds);
// `pattern` ("%d Day:%d:%d:%d") filled with the four parts, not zero-padded.
std::wstring TimeDifferenceText(const std::wstring& pattern, int seconds);
// "y-m-d h:m:s" without leading zeros.
std::wstring ArriveTimeText(const SYSTEMTIME& time);
// Each "%d" of `pattern` replaced in order by the next of `values`.
std::wstring FillNumbers(std::wstring pattern, std::initializer_list<int> values);

}  // namespace editors
