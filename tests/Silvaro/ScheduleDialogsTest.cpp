// The programme's schedule dialogs as a user works them, over a real programme and
// the panel's shipped English texts.
#include "SilvaroTexts.h"

#include "Dunmoray/model/ProgramPropertyImpl.h"
#include "common/editors/InsertPlayerTimeDlg.h"
#include "common/editors/ScheduleRules.h"
#include "common/editors/TimingSettingDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

// Adapts the panel's text table to the lookup type the editors take, so rules and dialogs are
// checked against the same strings. The lambda captures nothing, so each call yields an
// independent copy with no lifetime to watch.
editors::TextLookup English()
{
    return [](const wchar_t* key) { return SilvaroText(key); };
}

// Sets a time and a weekday mask and leaves both dates untouched, so a test adds only the dates it
// is about. The casts narrow to 16 bits, so hour and minute must already be in range.
tagPlayTimeInfo Task(int hour, int minute, int16_t days)
{
    tagPlayTimeInfo task;
    task.SetTime(static_cast<int16_t>(hour), static_cast<int16_t>(minute));
    task.weekdays = days;
    return task;
}

// Copies the records out by value, so a list taken before a dialog runs can still be compared
// after the dialog has replaced the programme's records. It moves the recordset's cursor. No
// recordset, or a failing MoveFirst, gives an empty list.
std::vector<tagPlayTimeInfo> TasksOf(CProgramPropertyImpl& program)
{
    std::vector<tagPlayTimeInfo> tasks;
    ITimeRecordset* records = program.GetTimeRecordset();
    // MoveFirst already stands on the first record, hence the do-while: calling MoveNext before
    // the first read would skip that record.
    if (records && records->MoveFirst()) {
        do {
            if (records->GetData())
                tasks.push_back(*records->GetData());
        } while (records->MoveNext());
    }
    return tasks;
}

// Finds a control by its object name and its type together, so the names in these tests are a
// contract with the dialogs. ADD_FAILURE is used because the fatal ASSERT macros cannot stand in a
// function that returns a value; the missing name is reported before null goes back.
template <typename T>
T* Child(QWidget& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no child " << name;
    return found;
}

// Collects what a dialog would tell the user, in order, so a test can count the messages and
// compare them.
struct Messages {
    std::vector<std::wstring> texts;
    // The returned sink holds a pointer to this object, which must therefore stay in place and
    // outlive the dialog using it. The tests declare it before the dialog, so it is destroyed
    // after it. The sink's first argument is dropped.
    editors::MessageSink Sink()
    {
        return [this](const std::wstring&, const std::wstring& text) { texts.push_back(text); };
    }
};

}  // namespace

TEST(ScheduleRulesTest, TaskTextsReadAsTheUserSeesThem)
{
    const int16_t all = 0x7F;
    tagPlayTimeInfo dated = Task(8, 5, WEEKDAY_MONDAY | WEEKDAY_FRIDAY);
    dated.SetStartDate(2014, 3, 1);
    tagPlayTimeInfo bothDates = Task(23, 59, 0);
    bothDates.SetStartDate(2020, 12, 31);
    bothDates.SetEndDate(2021, 1, 2);
    // No SetTime call here: an unset time reads as [--:--], which must stay distinct from
    // midnight, shown as [0:0].
    tagPlayTimeInfo timeless;
    timeless.weekdays = WEEKDAY_SUNDAY;
    // The parts follow in a fixed order, time, start, end, days, with no separator between them
    // and no zero padding, so 8:05 reads 8:5. A date that is not set, or an empty day mask, drops
    // its whole part, label included.
    const struct {
        tagPlayTimeInfo task;
        std::wstring text;
    } cases[] = {
        {dated, L"[8:5]Start Date:2014-3-1Effective day[Monday][Friday]"},
        {Task(8, 5, all), L"[8:5]Effective day[Monday][Tuesday][Wednesday][Thursday][Friday][Saturday][Sunday]"},
        {bothDates, L"[23:59]Start Date:2020-12-31End Date:2021-1-2"},
        {Task(0, 0, 0), L"[0:0]"},
        {timeless, L"[--:--]Effective day[Sunday]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editors::FormatTaskText(c.task, English()), c.text);
}

TEST(ScheduleRulesTest, ImpossibleAndOverlappingTaskListsAreFound)
{
    using editors::TaskListProblem;
    tagPlayTimeInfo backwards = Task(9, 0, 0x7F);
    backwards.SetStartDate(2024, 5, 2);
    backwards.SetEndDate(2024, 5, 1);
    tagPlayTimeInfo may = Task(9, 0, WEEKDAY_MONDAY);
    may.SetStartDate(2024, 5, 1);
    may.SetEndDate(2024, 5, 31);
    tagPlayTimeInfo june = Task(9, 0, WEEKDAY_MONDAY);
    june.SetStartDate(2024, 6, 1);
    // Differs from june in its start date alone, so the two cases below turn on that one day. 31
    // May 2024 is a Friday while both tasks run on Mondays, yet an overlap is expected: date
    // ranges and weekday masks are compared separately, not day by day on the calendar.
    tagPlayTimeInfo fromMay31 = june;
    fromMay31.SetStartDate(2024, 5, 31);
    const struct {
        std::vector<tagPlayTimeInfo> tasks;
        TaskListProblem problem;
        // Zero-based positions in the task list, with -1 for unused. A date problem names one
        // task, an overlap names two: for 7:00, 9:00 on all days and 9:00 on Sunday, the pair is 1
        // and 2.
        int first, second;
    } cases[] = {
        {{}, TaskListProblem::None, -1, -1},
        {{Task(9, 0, 0x7F), backwards}, TaskListProblem::EndBeforeStart, 1, -1},
        {{Task(9, 0, WEEKDAY_MONDAY), Task(9, 0, WEEKDAY_TUESDAY)}, TaskListProblem::None, -1, -1},
        {{Task(9, 0, WEEKDAY_MONDAY), Task(9, 1, WEEKDAY_MONDAY)}, TaskListProblem::None, -1, -1},
        {{Task(7, 0, 1), Task(9, 0, 0x7F), Task(9, 0, WEEKDAY_SUNDAY)}, TaskListProblem::Overlap, 1, 2},
        {{may, june}, TaskListProblem::None, -1, -1},        // the ranges do not meet
        {{may, fromMay31}, TaskListProblem::Overlap, 0, 1},  // they share 31 May
        {{Task(9, 0, 0), Task(9, 0, 0)}, TaskListProblem::None, -1, -1},  // no day at all
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto check = editors::CheckTaskList(cases[i].tasks);
        EXPECT_EQ(check.problem, cases[i].problem) << "case " << i;
        EXPECT_EQ(check.first, cases[i].first) << "case " << i;
        EXPECT_EQ(check.second, cases[i].second) << "case " << i;
    }
}

TEST(ScheduleRulesTest, InsertIntervalsAreCheckedBeforeTheyAreNarrowedTo16Bits)
{
    const struct {
        // Wide enough to hold 65536, which would wrap to 0 in 16 bits. The table pins the limits:
        // at least 5 seconds in total, seconds up to 59, minutes from 0 to 32767, and a mode of 0
        // or 1, with -1 refused.
        long long minutes, seconds;
        int mode;
        bool valid;
    } cases[] = {
        {0, 4, 1, false}, {0, 5, 1, true},   {0, 5, 0, true},  {0, 5, -1, false}, {20, 0, 1, true},
        {65536, 0, 1, false},  // 0:00 once narrowed
        {32767, 59, 1, true},  {32768, 0, 1, false}, {0, 60, 1, false}, {-1, 30, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(editors::IsValidInsertInterval(c.minutes, c.seconds, c.mode), c.valid)
            << c.minutes << ":" << c.seconds << " mode " << c.mode;
}

TEST(TimingSettingTest, AnEmptyProgrammeOpensClearedAndAddsTasksFromTheControls)
{
    CProgramPropertyImpl program;
    editors::CTimingSetting dialog(program, English());
    auto* list = Child<QListWidget>(dialog, "taskList");
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(Child<QPushButton>(dialog, "delete")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog, "modify")->isEnabled());
    EXPECT_FALSE(Child<QDateEdit>(dialog, "startDate")->isEnabled());
    EXPECT_FALSE(Child<QDateEdit>(dialog, "endDate")->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(dialog, "pause")->isChecked());  // a new programme pauses
    // The boxes are named day0 to day6, running from Monday to Sunday.
    for (int day = 0; day < 7; ++day)
        EXPECT_TRUE(Child<QCheckBox>(dialog, QStringLiteral("day%1").arg(day).toLatin1().constData())->isChecked());

    Child<QTimeEdit>(dialog, "time")->setTime(QTime(8, 5));
    Child<QPushButton>(dialog, "add")->click();
    // Fatal, because the next check dereferences item 0, which would be null in an empty list.
    ASSERT_EQ(list->count(), 1);
    const QString allDays =
        QStringLiteral("[8:5]Effective day[Monday][Tuesday][Wednesday][Thursday][Friday][Saturday][Sunday]");
    EXPECT_EQ(list->item(0)->text(), allDays);
    // The extent is 8 per character of the longest text plus 20. This text has 82 characters,
    // giving 676.
    EXPECT_EQ(dialog.ListExtent(), allDays.size() * 8 + 20);

    // A second task from 1 March 2014 on Monday and Friday only.
    Child<QCheckBox>(dialog, "startCheck")->click();
    EXPECT_TRUE(Child<QDateEdit>(dialog, "startDate")->isEnabled());
    Child<QDateEdit>(dialog, "startDate")->setDate(QDate(2014, 3, 1));
    // Leaves day0 and day4 checked, which are Monday and Friday.
    for (int day : {1, 2, 3, 5, 6})
        Child<QCheckBox>(dialog, QStringLiteral("day%1").arg(day).toLatin1().constData())->setChecked(false);
    Child<QPushButton>(dialog, "add")->click();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("[8:5]Start Date:2014-3-1Effective day[Monday][Friday]"));

    // Deleting the long first text shrinks the extent to the remaining one.
    list->setCurrentRow(0);
    Child<QPushButton>(dialog, "delete")->click();
    ASSERT_EQ(list->count(), 1);
    // The remaining text has 53 characters, so the extent falls from 676 to 444. A maximum that
    // only ever grew would fail here.
    EXPECT_EQ(dialog.ListExtent(), list->item(0)->text().size() * 8 + 20);
    // Modify works on the selected task, and after a deletion it is disabled again although one
    // task remains.
    EXPECT_FALSE(Child<QPushButton>(dialog, "modify")->isEnabled());
    EXPECT_TRUE(TasksOf(program).empty());  // nothing reaches the programme before OK
}

TEST(TimingSettingTest, OkReplacesTheTasksInListOrderAndExitKeepsThem)
{
    CProgramPropertyImpl program;
    // The record is handed over as a heap object and not deleted by the test.
    program.AddTimeRecord(new tagPlayTimeInfo(Task(6, 30, WEEKDAY_SATURDAY)));
    program.AddTimeRecord(new tagPlayTimeInfo(Task(7, 0, WEEKDAY_SUNDAY)));
    const auto before = TasksOf(program);
    {
        // The inner block ends this dialog before the next one opens on the same programme.
        editors::CTimingSetting dialog(program, English());
        Child<QTimeEdit>(dialog, "time")->setTime(QTime(12, 0));
        Child<QPushButton>(dialog, "add")->click();
        Child<QPushButton>(dialog, "exit")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(TasksOf(program), before);

    editors::CTimingSetting dialog(program, English());
    auto* list = Child<QListWidget>(dialog, "taskList");
    ASSERT_EQ(list->count(), 2);
    // Selecting shows the task; Modify assigns the weekdays (unchecking clears them).
    list->setCurrentRow(1);
    EXPECT_EQ(Child<QTimeEdit>(dialog, "time")->time(), QTime(7, 0));
    EXPECT_TRUE(Child<QCheckBox>(dialog, "day6")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(dialog, "day0")->isChecked());
    Child<QCheckBox>(dialog, "day0")->setChecked(true);
    Child<QCheckBox>(dialog, "day6")->setChecked(false);
    Child<QTimeEdit>(dialog, "time")->setTime(QTime(7, 15));
    Child<QCheckBox>(dialog, "endCheck")->click();
    Child<QDateEdit>(dialog, "endDate")->setDate(QDate(2031, 3, 5));
    Child<QPushButton>(dialog, "modify")->click();
    // Pausing belongs to the programme, not to a task, so it is left until after Modify and
    // reaches the programme with OK.
    Child<QCheckBox>(dialog, "pause")->setChecked(false);
    Child<QPushButton>(dialog, "ok")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    tagPlayTimeInfo modified = Task(7, 15, WEEKDAY_MONDAY);
    modified.SetEndDate(2031, 3, 5);
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments. The first record must come through unchanged and still stand first.
    EXPECT_EQ(TasksOf(program), (std::vector<tagPlayTimeInfo>{Task(6, 30, WEEKDAY_SATURDAY), modified}));
    EXPECT_FALSE(program.GetPauseOnTimedStart());
}

TEST(TimingSettingTest, AnOverlappingOrBackwardsListIsRefusedAndTheProgrammeKeptAsItWas)
{
    CProgramPropertyImpl program;
    program.AddTimeRecord(new tagPlayTimeInfo(Task(9, 0, 0x7F)));
    Messages messages;
    editors::CTimingSetting dialog(program, English());
    dialog.SetMessageSink(messages.Sink());
    // The same time again, on all days: an overlap.
    Child<QTimeEdit>(dialog, "time")->setTime(QTime(9, 0));
    Child<QPushButton>(dialog, "add")->click();
    Child<QPushButton>(dialog, "ok")->click();
    ASSERT_EQ(messages.texts.size(), 1U);
    EXPECT_EQ(messages.texts[0], SilvaroText(L"IDS_DLG_TIMESET_ERROR_OVERLAP"));
    // Guards the comparison above, which would also hold if both texts were empty.
    EXPECT_FALSE(messages.texts[0].empty());
    // The dialog is driven without exec, so its result keeps its initial value until OK is
    // accepted.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Child<QListWidget>(dialog, "taskList")->currentRow(), 1);  // the offending task
    EXPECT_EQ(TasksOf(program), (std::vector<tagPlayTimeInfo>{Task(9, 0, 0x7F)}));

    // Made a later start but with its end before its start: still refused.
    Child<QTimeEdit>(dialog, "time")->setTime(QTime(10, 0));
    Child<QCheckBox>(dialog, "startCheck")->click();
    Child<QDateEdit>(dialog, "startDate")->setDate(QDate(2030, 6, 2));
    Child<QCheckBox>(dialog, "endCheck")->click();
    Child<QDateEdit>(dialog, "endDate")->setDate(QDate(2030, 6, 1));
    Child<QPushButton>(dialog, "modify")->click();
    Child<QPushButton>(dialog, "ok")->click();
    ASSERT_EQ(messages.texts.size(), 2U);
    EXPECT_EQ(messages.texts[1], SilvaroText(L"IDS_DLG_TIMESET_ERROR_DATES"));
    EXPECT_EQ(TasksOf(program).size(), 1U);
}

TEST(InsertPlayerTimeTest, IntervalsAreCheckedAndANewRecordStartsFromTheDefaults)
{
    CProgramPropertyImpl program;
    ASSERT_NE(program.GetInsertSetting(), nullptr);
    // Differs from the 5:00 the dialog offers without a record, so the two sources of defaults
    // cannot be confused.
    EXPECT_EQ(*program.GetInsertSetting(), (ProgramInsertSetting{20, 0, 1, 1}));  // a new programme's
    program.SetInsertSetting(nullptr);  // as a programme read without one
    ASSERT_EQ(program.GetInsertSetting(), nullptr);
    Messages messages;
    editors::CInsertPlayerTimeDlg dialog(program, English());
    dialog.SetMessageSink(messages.Sink());
    // Without a record: 5:00, pause checked, no window mode chosen.
    EXPECT_EQ(Child<QLineEdit>(dialog, "minutes")->text(), QStringLiteral("5"));
    EXPECT_EQ(Child<QLineEdit>(dialog, "seconds")->text(), QStringLiteral("0"));
    EXPECT_EQ(Child<QComboBox>(dialog, "windowMode")->currentIndex(), -1);
    EXPECT_TRUE(Child<QCheckBox>(dialog, "pause")->isChecked());

    // Each row breaks one rule: no window mode, under 5 seconds, minutes beyond 16 bits, seconds
    // over 59, and empty minutes. The last would be a valid 0:30 if empty were read as zero.
    const struct {
        const char* minutes;
        const char* seconds;
        int mode;
    } refused[] = {{"5", "0", -1}, {"0", "4", 0}, {"65536", "0", 1}, {"0", "75", 1}, {"", "30", 1}};
    for (const auto& r : refused) {
        Child<QLineEdit>(dialog, "minutes")->setText(QLatin1String(r.minutes));
        Child<QLineEdit>(dialog, "seconds")->setText(QLatin1String(r.seconds));
        Child<QComboBox>(dialog, "windowMode")->setCurrentIndex(r.mode);
        Child<QPushButton>(dialog, "ok")->click();
        EXPECT_EQ(program.GetInsertSetting(), nullptr) << r.minutes << ":" << r.seconds;
    }
    // One message for each refused OK, and the same dialog stays usable throughout.
    EXPECT_EQ(messages.texts, std::vector<std::wstring>(std::size(refused), L"Parameter error"));
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // 0:05 is the shortest interval accepted, one second above the refused 0:04.
    Child<QLineEdit>(dialog, "minutes")->setText(QStringLiteral("0"));
    Child<QLineEdit>(dialog, "seconds")->setText(QStringLiteral("5"));
    Child<QComboBox>(dialog, "windowMode")->setCurrentIndex(0);
    Child<QCheckBox>(dialog, "pause")->setChecked(false);
    Child<QPushButton>(dialog, "ok")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_NE(program.GetInsertSetting(), nullptr);
    EXPECT_EQ(*program.GetInsertSetting(), (ProgramInsertSetting{0, 5, 0, 0}));

    // Reopened, the stored record fills the controls; Cancel leaves it.
    editors::CInsertPlayerTimeDlg again(program, English());
    EXPECT_EQ(Child<QLineEdit>(again, "seconds")->text(), QStringLiteral("5"));
    EXPECT_EQ(Child<QComboBox>(again, "windowMode")->currentIndex(), 0);
    EXPECT_FALSE(Child<QCheckBox>(again, "pause")->isChecked());
    // 9:05 would be a valid interval, so the unchanged record below is due to Cancel and not to a
    // refusal.
    Child<QLineEdit>(again, "minutes")->setText(QStringLiteral("9"));
    Child<QPushButton>(again, "cancel")->click();
    EXPECT_EQ(*program.GetInsertSetting(), (ProgramInsertSetting{0, 5, 0, 0}));
}

TEST(InsertPlayerTimeTest, TheTwoRuledLinesLieAboveTheButtons)
{
    CProgramPropertyImpl program;
    editors::CInsertPlayerTimeDlg dialog(program, English());
    dialog.resize(400, 160);
    // Grabbing renders the dialog, its own painting included, without showing it on a screen.
    const QImage picture = dialog.grab().toImage();
    const int bottom = picture.height();
    // Rows count from the top, so at a height of 160 the dark line is row 120 and the white one
    // row 119, directly above it. Column 200 is the middle of the width.
    EXPECT_EQ(picture.pixelColor(200, bottom - 40), QColor(172, 171, 153));
    EXPECT_EQ(picture.pixelColor(200, bottom - 41), QColor(Qt::white));
    // The lines stop 15 pixels short of the edges.
    EXPECT_NE(picture.pixelColor(5, bottom - 40), QColor(172, 171, 153));
    // In a picture 400 wide this is column 395, inside the right margin as column 5 is inside the
    // left.
    EXPECT_NE(picture.pixelColor(picture.width() - 5, bottom - 40), QColor(172, 171, 153));
}
