#pragma once
// The rules of a programme's schedules, apart from their dialogs: the text of a timed
// task in the task list, the checks of a task list before it replaces the programme's,
// and the checks of an insert interval.
//
// Texts asked for: IDS_DLG_TIMESET_STARTDATE1, IDS_DLG_TIMESET_ENDDATE1,
// IDS_DLG_TIMESET_VALIDWEEK, IDS_DLG_TIMESET_VALIDMON ... IDS_DLG_TIMESET_VALIDSUN.

#include "common/editors/EditorTexts.h"
#include "common/property/PlayTimeInfo.h"

#include <string>
#include <vector>

namespace editors {

// "[h:m]" (no leading zeros), then "Start Date:y-m-d" and "End Date:y-m-d" when the
// task has those dates, then "Effective day" and "[Monday]"... for every set weekday
// bit from Monday to Sunday. A task without a time of day starts with "[--:--]".
std::wstring FormatTaskText(const tagPlayTimeInfo& task, const TextLookup& texts);

// The task list's horizontal scroll extent in pixels for its longest text.
constexpr int TaskListExtent(int longestLength) { return longestLength * 8 + 20; }

enum class TaskListProblem {
    None,
    EndBeforeStart,  // a task's last day lies before its first day
    Overlap,         // two tasks start at the same time on a day both apply to
};
struct TaskListCheck {
    TaskListProblem problem = TaskListProblem::None;
    int first = -1;  // the index of the (first) offending task
    int second = -1; // the other task of an overlap
};
// Finds the first problem of `tasks`. Two tasks overlap when they start at the same
// hour and minute, share a weekday (a task without weekday bits shares none) and
// their date ranges (open ends unbounded) meet.
TaskListCheck CheckTaskList(const std::vector<tagPlayTimeInfo>& tasks);

// The key of the message that explains a problem (empty for None).
const wchar_t* TaskListProblemKey(TaskListProblem problem);

// An insert interval is stored in 16-bit fields: minutes 0..32767, seconds 0..59, and
// it must last 5 seconds or more; a window mode (0 or 1) must be chosen.
constexpr int kInsertMaxMinutes = 32767;
constexpr int kInsertMaxSeconds = 59;
bool IsValidInsertInterval(long long minutes, long long seconds, int windowMode);

}  // namespace editors
