#include "common/editors/ScheduleRules.h"

#include "common/editors/ClockRules.h"

#include <array>
#include <cstdio>
#include <tuple>

namespace editors {

namespace {

std::tuple<int, int, int> Key(const PlayDate& date) { return {date.year, date.month, date.day}; }

bool RangesMeet(const tagPlayTimeInfo& a, const tagPlayTimeInfo& b)
{
    // a starts after b ends, or b starts after a ends: apart.
    if (a.startDate && b.endDate && Key(*a.startDate) > Key(*b.endDate))
        return false;
    if (b.startDate && a.endDate && Key(*b.startDate) > Key(*a.endDate))
        return false;
    return true;
}

}  // namespace

std::wstring FormatTaskText(const tagPlayTimeInfo& task, const TextLookup& texts)
{
    std::wstring text;
    if (task.time)
        text = L"[" + std::to_wstring(task.time->hour) + L":" + std::to_wstring(task.time->minute) + L"]";
    else
        text = L"[--:--]";
    if (task.startDate)
        text += FillNumbers(texts(L"IDS_DLG_TIMESET_STARTDATE1"),
                            {task.startDate->year, task.startDate->month, task.startDate->day});
    if (task.endDate)
        text += FillNumbers(texts(L"IDS_DLG_TIMESET_ENDDATE1"),
                            {task.endDate->year, task.endDate->month, task.endDate->day});
    static constexpr std::array<const wchar_t*, 7> kDays = {
        L"IDS_DLG_TIMESET_VALIDMON", L"IDS_DLG_TIMESET_VALIDTUES", L"IDS_DLG_TIMESET_VALIDWES",
        L"IDS_DLG_TIMESET_VALIDTHUR", L"IDS_DLG_TIMESET_VALIDTRI", L"IDS_DLG_TIMESET_VALIDSAT",
        L"IDS_DLG_TIMESET_VALIDSUN"};
    if (task.weekdays & 0x7F) {
        text += texts(L"IDS_DLG_TIMESET_VALIDWEEK");
        for (size_t day = 0; day < kDays.size(); ++day)
            if (task.weekdays & (1 << day))
                text += texts(kDays[day]);
    }
    return text;
}

TaskListCheck CheckTaskList(const std::vector<tagPlayTimeInfo>& tasks)
{
    for (size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].startDate && tasks[i].endDate && Key(*tasks[i].endDate) < Key(*tasks[i].startDate))
            return {TaskListProblem::EndBeforeStart, static_cast<int>(i), -1};
    for (size_t i = 0; i < tasks.size(); ++i)
        for (size_t j = i + 1; j < tasks.size(); ++j) {
            const tagPlayTimeInfo& a = tasks[i];
            const tagPlayTimeInfo& b = tasks[j];
            if (a.time && b.time && *a.time == *b.time && (a.weekdays & b.weekdays & 0x7F) && RangesMeet(a, b))
                return {TaskListProblem::Overlap, static_cast<int>(i), static_cast<int>(j)};
        }
    return {};
}

const wchar_t* TaskListProblemKey(TaskListProblem problem)
{
    switch (problem) {
    case TaskListProblem::EndBeforeStart:
        return L"IDS_DLG_TIMESET_ERROR_DATES";
    case TaskListProblem::Overlap:
        return L"IDS_DLG_TIMESET_ERROR_OVERLAP";
    case TaskListProblem::None:
        break;
    }
    return L"";
}

bool IsValidInsertInterval(long long minutes, long long seconds, int windowMode)
{
    if (minutes < 0 || minutes > kInsertMaxMinutes || seconds < 0 || seconds > kInsertMaxSeconds)
        return false;
    if (windowMode != 0 && windowMode != 1)
        return false;
    return minutes * 60 + seconds > 4;
}

}  // namespace editors
