#pragma once
// The schedules the frame's workers follow: the power plan of ACScreen.xml and the
// timed brightness of Timerluminance.tl, both in the program folder and written by
// the screen-control dialogs.
//
// Packed times of the power plan: weekday * 2^24 + hour * 2^16 + minute, weekday 1
// (Monday) to 7 (Sunday).

#include <cstdint>
#include <string>
#include <vector>

namespace ostrelle {

struct PowerPlanItem {
    int32_t reserved = 0;
    int32_t begin = 0;
    int32_t end = 0;
    int32_t switchValue = 0;
    friend bool operator==(const PowerPlanItem&, const PowerPlanItem&) = default;
};

struct TimedBrightnessItem {
    int16_t beginWeek = 0, beginHour = 0, beginMinute = 0;
    int16_t endWeek = 0, endHour = 0, endMinute = 0;
    int16_t red = 0, green = 0, blue = 0;
    friend bool operator==(const TimedBrightnessItem&, const TimedBrightnessItem&) = default;
};

// <acscreen><globalswitch><item time=".." switch=".." end_time=".."/>...: one item per
// `item` in document order, a missing attribute reading 0. Clears `plan` first.
// False when the file does not load or has no root `acscreen` (the plan stays empty);
// a file without `globalswitch` is loaded and gives an empty plan.
bool LoadPowerPlan(const std::wstring& path, std::vector<PowerPlanItem>& plan);

// <TL><Item red=".." green=".." blue=".." begin_week=".." .../>...: one item per `Item`.
// Clears `items` first; a missing or malformed file leaves it empty.
void LoadTimedBrightness(const std::wstring& path, std::vector<TimedBrightnessItem>& items);

}  // namespace ostrelle
