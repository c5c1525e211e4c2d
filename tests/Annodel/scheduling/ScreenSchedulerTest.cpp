// The screen player's schedule on the simulated clock and a local time of the
// test's own: ordered programmes one after another with next and previous, loop
// programmes, timed programmes at their play periods (with and without holding the
// screen), insert programmes every N seconds, and the screen changes of 20483.

#include "Annodel/scheduling/PlaySchedule.h"
#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "EngineFixture.h"
#include "common/AnnodelIds.h"

#include <QWidget>

#include <fstream>

namespace {

// Runs a whole screen player, with real widgets, on the simulated clock and a local time held in
// m_now. Add creates a programme with one fake item, the test moves the clock with Run and the
// local time with At, and the checks read player states, the running stack, the slots and the log.
// Two rhythms meet here: item ends come from the 300 ms poll, while timed and insert programmes
// start on one-second ticks. In the states checked, 0 is stopped, 1 playing and 2 paused. The
// period table and the screen changes need no running clock.
class ScreenSchedulerTest : public EngineFixture {
protected:
    ScreenSchedulerTest()
    {
        // Polls every 300 ms, so that item ends never meet the one-second timers.
        std::ofstream(Folder() + "/runinfo.ini") << "[QueryTime]\ntime=300\n";
        SetLocalMinuteSource([this] { return m_now; });
        m_screen.SetProperty(MakeScreen(0, 0, 320, 64));
        m_screen.CreatePlayerWindow();
        m_screen.SetZOrder(0);
    }
    // The source captures this, so it is removed in the destructor body, before m_screen and then
    // m_now are destroyed.
    ~ScreenSchedulerTest() override { SetLocalMinuteSource({}); }

    // A programme with one window that plays one item for `polls` polls.
    CVelmoraProgramImpl* Add(const std::string& name, int mode, int polls, IProgramProperty** object = nullptr)
    {
        IProgramProperty* programme = MakeProgram(mode, END_BY_LOOPS, 1);
        // Handing out the property lets a test add play periods or an insert setting between
        // creating the programme and calling Play.
        if (object)
            *object = programme;
        auto* player = static_cast<CVelmoraProgramImpl*>(m_screen.CreateProgram(programme));
        auto* window = static_cast<CVelmoraProgramWindowImpl*>(player->CreateProgramWindow(MakeWindow(0, 0, 320, 64)));
        window->AddItemPlayer(new FakeItem(name, polls, &m_log));
        window->ShowPlayerWindow();  // as the editor does when it builds the window
        return player;
    }
    // A missing widget fails the test and yields false instead of being dereferenced. In Qt,
    // isHidden asks about the widget's own hidden state, so a programme window is not reported as
    // hidden merely because its parent screen has not been shown.
    static bool Shown(CVelmoraProgramImpl* programme)
    {
        QWidget* widget = programme->Windows().front()->Widget();
        EXPECT_NE(widget, nullptr);
        return widget && !widget->isHidden();
    }
    // The date and weekday stay as they are. The minute source reads m_now on each call, so the
    // new time counts from the next time it is asked.
    void At(int hour, int minute) { m_now.hour = hour, m_now.minute = minute; }

    LocalMinute m_now{2026, 12, 31, 4, 10, 0};  // a Thursday
    CPlayerMgrControl m_screen;
};

// The period has neither a first nor a last day, so weekday and minute alone decide. The tests
// pass the pointer to AddTimeRecord and keep no copy.
tagPlayTimeInfo* Period(int16_t weekdays, int hour, int minute)
{
    auto* period = new tagPlayTimeInfo();
    period->weekdays = weekdays;
    period->SetTime(int16_t(hour), int16_t(minute));
    return period;
}

}  // namespace

TEST(PlayScheduleTest, PeriodTable)
{
    struct Row {
        const char* name;
        std::optional<PlayDate> start, end;
        bool withTime;
        int16_t weekdays;
        LocalMinute now;
        bool matches;
    };
    // The fourth field is the weekday, counted from Monday as 1 to Sunday as 7. The mask 0x7F has
    // the bits of all seven days set, so rows that use it are decided by the date range or the
    // minute.
    const LocalMinute thursday{2026, 12, 31, 4, 10, 30};
    LocalMinute nextMinute = thursday;
    nextMinute.minute = 31;
    const LocalMinute friday{2027, 1, 1, 5, 10, 30};
    const LocalMinute later{2027, 1, 11, 1, 10, 30};
    const Row rows[] = {
        {"no dates, its weekday and minute", {}, {}, true, WEEKDAY_THURSDAY, thursday, true},
        {"other weekday", {}, {}, true, WEEKDAY_FRIDAY, thursday, false},
        {"every day, other minute", {}, {}, true, 0x7F, nextMinute, false},
        {"Sunday bit on a Sunday", {}, {}, true, WEEKDAY_SUNDAY, {2027, 1, 3, 7, 10, 30}, true},
        {"before the first day", PlayDate{2027, 1, 1}, {}, true, 0x7F, thursday, false},
        {"on the first day", PlayDate{2027, 1, 1}, {}, true, 0x7F, friday, true},
        {"range, last day inclusive", PlayDate{2026, 12, 1}, PlayDate{2027, 1, 1}, true, 0x7F, friday, true},
        {"range, the day after", PlayDate{2026, 12, 1}, PlayDate{2026, 12, 30}, true, 0x7F, thursday, false},
        {"only a last day, before it", {}, PlayDate{2027, 1, 10}, true, 0x7F, thursday, true},
        {"only a last day, after it", {}, PlayDate{2027, 1, 10}, true, 0x7F, later, false},
        {"month is compared before the day", PlayDate{2026, 11, 30}, PlayDate{2026, 12, 31}, true, 0x7F, thursday, true},
        {"without a time of day", {}, {}, false, 0x7F, thursday, false},
    };
    for (const Row& row : rows) {
        // A fresh period for each row keeps dates or a time of day from carrying over. Leaving out
        // SetTime is itself a case: such a period does not match, even on a permitted day.
        tagPlayTimeInfo period;
        period.startDate = row.start;
        period.endDate = row.end;
        if (row.withTime)
            period.SetTime(10, 30);
        period.weekdays = row.weekdays;
        EXPECT_EQ(PlayPeriodMatches(period, row.now), row.matches) << row.name;
    }
    // Year, month and day take separate base-256 places, so comparing two keys as numbers compares
    // the dates. 31 December 2026 gives 132779039 and 1 January 2027 gives 132841729, which is
    // larger although its month and day are smaller.
    EXPECT_EQ(PlayDateKey(2026, 12, 31), (2026u * 256 + 12) * 256 + 31);
}

TEST_F(ScreenSchedulerTest, OrderedProgrammesStepAndWrap)
{
    CVelmoraProgramImpl* a = Add("a", PLAY_IN_ORDER, 2);
    CVelmoraProgramImpl* b = Add("b", PLAY_IN_ORDER, 100);
    CVelmoraProgramImpl* c = Add("c", PLAY_IN_ORDER, 100);
    EXPECT_EQ(m_screen.OnNotify(NOTIFY_NEXT_PROGRAM, 0, 0), -1);  // not playing
    ASSERT_EQ(m_screen.Play(), 0);
    EXPECT_EQ(m_screen.GetState(), 1);
    EXPECT_EQ(m_screen.CurrentOrdered(), a);
    Run(700);  // a ends after two polls
    EXPECT_EQ(m_screen.CurrentOrdered(), b);
    EXPECT_EQ(a->GetState(), 0);
    struct Step {
        int request;
        CVelmoraProgramImpl* current;
    };
    const Step steps[] = {
        {NOTIFY_NEXT_PROGRAM, c},      // b -> c
        {NOTIFY_NEXT_PROGRAM, a},      // the last wraps to the first
        {NOTIFY_PREVIOUS_PROGRAM, a},  // previous on the first starts the first again
        {NOTIFY_NEXT_PROGRAM, b},
        {NOTIFY_PREVIOUS_PROGRAM, a},
    };
    // The clock stands still during these steps. Otherwise a, which lasts only two polls, would
    // end by itself after 600 ms and move the schedule on between two requests.
    for (const Step& step : steps) {
        EXPECT_EQ(m_screen.OnNotify(step.request, 0, 0), 0);
        EXPECT_EQ(m_screen.CurrentOrdered(), step.current) << step.request;
        EXPECT_EQ(m_screen.RunningStack(), std::vector<CVelmoraProgramImpl*>{step.current});
        EXPECT_EQ(step.current->GetState(), 1);
    }
    EXPECT_EQ(m_screen.Stop(false), 0);
    EXPECT_EQ(a->GetState(), 0);
    EXPECT_TRUE(m_screen.RunningStack().empty());
    EXPECT_EQ(m_screen.Stop(false), -1);
}

TEST_F(ScreenSchedulerTest, LoopProgrammesAloneReportNothingElseToRun)
{
    CVelmoraProgramImpl* loop = Add("loop", PLAY_LOOP, 2);
    // The -1 does not mean that nothing started: the screen is in state 1 and the loop programme
    // plays. An empty screen also returns -1 but stays in state 0, so the state tells the two
    // cases apart.
    EXPECT_EQ(m_screen.Play(), -1);
    EXPECT_EQ(m_screen.GetState(), 1);
    EXPECT_FALSE(m_screen.IsPlaying());
    Run(2000);
    EXPECT_EQ(loop->GetState(), 1);  // played again after every cycle
    // A cycle takes two polls, 600 ms, so plays are due at about 0, 600, 1200 and 1800 ms. Asking
    // for 3 leaves room for one less.
    EXPECT_GE(m_log.Count("loop play"), 3);
}

TEST_F(ScreenSchedulerTest, EmptyScreenDoesNotPlay)
{
    EXPECT_EQ(m_screen.Play(), -1);
    EXPECT_EQ(m_screen.GetState(), 0);
}

TEST_F(ScreenSchedulerTest, TimedProgrammeHoldsTheScreenOncePerMinute)
{
    CVelmoraProgramImpl* ordered = Add("ordered", PLAY_IN_ORDER, 1000);
    IProgramProperty* object = nullptr;
    CVelmoraProgramImpl* timed = Add("timed", PLAY_TIMED, 4, &object);
    object->AddTimeRecord(Period(WEEKDAY_THURSDAY, 10, 30));
    object->AddTimeRecord(Period(WEEKDAY_THURSDAY, 10, 30));  // two periods, one start
    object->SetPauseOnTimedStart(true);
    At(10, 29);
    ASSERT_EQ(m_screen.Play(), 0);
    // Slots go by programme, not by period: the two equal records share one slot, and the
    // programme starts once for both.
    ASSERT_EQ(m_screen.TimedSlots().size(), 1u);
    Run(2000);
    EXPECT_EQ(timed->GetState(), 0);
    At(10, 30);
    Run(1000);
    EXPECT_EQ(timed->GetState(), 1);
    EXPECT_EQ(m_log.Count("timed play"), 1);
    EXPECT_EQ(ordered->GetState(), 2);
    EXPECT_FALSE(Shown(ordered));
    EXPECT_TRUE(m_screen.IsScreenHeld());
    EXPECT_EQ(m_screen.RunningStack(), (std::vector<CVelmoraProgramImpl*>{ordered, timed}));
    // The counter holds the minute of the start, 30, which keeps later ticks in that minute from
    // starting the programme again. Once 10:31 has come it reads 61, a value no clock minute has.
    EXPECT_EQ(m_screen.TimedSlots()[0].counter, 30);

    // Pausing and playing the screen leave the held programme alone.
    EXPECT_EQ(m_screen.Pause(false), 0);
    EXPECT_EQ(timed->GetState(), 2);
    EXPECT_EQ(ordered->GetState(), 2);
    EXPECT_EQ(m_screen.Play(), 0);
    EXPECT_EQ(timed->GetState(), 1);
    EXPECT_EQ(ordered->GetState(), 2);

    Run(1500);  // four polls: the timed programme ends and the ordered one resumes
    EXPECT_EQ(timed->GetState(), 0);
    EXPECT_EQ(ordered->GetState(), 1);
    EXPECT_TRUE(Shown(ordered));
    EXPECT_FALSE(m_screen.IsScreenHeld());
    EXPECT_EQ(m_screen.RunningStack(), std::vector<CVelmoraProgramImpl*>{ordered});
    Run(3000);  // still 10:30: the minute it started in is not started again
    EXPECT_EQ(m_log.Count("timed play"), 1);
    At(10, 31);
    Run(2000);
    EXPECT_EQ(m_log.Count("timed play"), 1);
    EXPECT_EQ(m_screen.TimedSlots()[0].counter, 61);
}

TEST_F(ScreenSchedulerTest, TimedProgrammeWithoutHoldPlaysBesideTheOrderedOne)
{
    CVelmoraProgramImpl* ordered = Add("ordered", PLAY_IN_ORDER, 1000);
    IProgramProperty* object = nullptr;
    CVelmoraProgramImpl* timed = Add("timed", PLAY_TIMED, 1000, &object);
    // The Friday record comes first and does not match the Thursday in m_now, so the start at
    // 10:00 shows that the search goes on to the second record.
    object->AddTimeRecord(Period(WEEKDAY_FRIDAY, 10, 0));
    object->AddTimeRecord(Period(WEEKDAY_THURSDAY, 10, 0));
    object->SetPauseOnTimedStart(false);
    ASSERT_EQ(m_screen.Play(), 0);
    Run(1000);
    EXPECT_EQ(timed->GetState(), 1);
    EXPECT_EQ(ordered->GetState(), 1);
    EXPECT_FALSE(m_screen.IsScreenHeld());
    // Next acts on the top of the running stack: the timed programme.
    EXPECT_EQ(m_screen.OnNotify(NOTIFY_NEXT_PROGRAM, 0, 0), 0);
    EXPECT_EQ(timed->GetState(), 0);
    EXPECT_EQ(m_screen.RunningStack(), std::vector<CVelmoraProgramImpl*>{ordered});
}

TEST_F(ScreenSchedulerTest, InsertProgrammeEveryThirtySecondsCountingOnlyPlayback)
{
    CVelmoraProgramImpl* ordered = Add("ordered", PLAY_IN_ORDER, 100000);
    IProgramProperty* object = nullptr;
    CVelmoraProgramImpl* insert = Add("insert", PLAY_INSERT, 2, &object);
    // The second value is the interval in seconds. The last one decides whether the other playback
    // pauses: 1 here leaves the ordered programme in state 2, while the 0 in the next test lets
    // both play.
    object->SetInsertSetting(new ProgramInsertSetting{0, 30, 0, 1});
    ASSERT_EQ(m_screen.Play(), 0);
    Run(29000, 1000);
    EXPECT_EQ(insert->GetState(), 0);
    Run(1000, 1000);  // the 30th tick
    EXPECT_EQ(insert->GetState(), 1);
    EXPECT_EQ(m_screen.CurrentInsert(), insert);
    EXPECT_EQ(ordered->GetState(), 2);  // paused for the insertion
    EXPECT_FALSE(Shown(ordered));
    Run(700);  // two polls: the insertion ends
    EXPECT_EQ(insert->GetState(), 0);
    EXPECT_EQ(ordered->GetState(), 1);
    EXPECT_EQ(m_screen.InsertSlots()[0].counter, 0);

    // Ten seconds paused do not count.
    Run(300);  // to the next full second (31 s)
    Run(10000, 1000);
    ASSERT_EQ(m_screen.Pause(false), 0);
    Run(10000, 1000);
    ASSERT_EQ(m_screen.Play(), 0);
    Run(18000, 1000);
    EXPECT_EQ(insert->GetState(), 0);
    Run(1000, 1000);  // 11 ticks before the pause and 19 after it
    EXPECT_EQ(insert->GetState(), 1);
    EXPECT_EQ(m_log.Times("insert play"), (std::vector<uint32_t>{30000, 70000}));
}

TEST_F(ScreenSchedulerTest, InsertWithoutPausingShowsOverThePlayback)
{
    CVelmoraProgramImpl* ordered = Add("ordered", PLAY_IN_ORDER, 100000);
    IProgramProperty* object = nullptr;
    CVelmoraProgramImpl* insert = Add("insert", PLAY_INSERT, 100000, &object);
    object->SetInsertSetting(new ProgramInsertSetting{0, 2, 0, 0});
    ASSERT_EQ(m_screen.Play(), 0);
    Run(2000, 1000);
    EXPECT_EQ(insert->GetState(), 1);
    EXPECT_EQ(ordered->GetState(), 1);
    // Next acts on the insertion while it plays.
    EXPECT_EQ(m_screen.OnNotify(NOTIFY_NEXT_PROGRAM, 0, 0), 0);
    // The request is used up by the insertion. The ordered programme neither steps nor restarts,
    // which its unchanged state 1 shows.
    EXPECT_EQ(insert->GetState(), 0);
    EXPECT_EQ(ordered->GetState(), 1);
}

TEST_F(ScreenSchedulerTest, ScreenChangesTable)
{
    CVelmoraProgramImpl* programme = Add("a", PLAY_IN_ORDER, 100);
    auto* window = programme->Windows().front();
    auto* windowObject = dynamic_cast<IProgramWndProperty*>(window->GetProperty());
    windowObject->SetWidth(200);
    windowObject->SetHeight(50);
    // The new size is set on the property object alone, so the window is shown again to bring its
    // widget to 200 x 50.
    window->ShowPlayerWindow();
    auto* screen = dynamic_cast<IScreenProperty*>(m_screen.GetProperty());
    struct Row {
        const char* name;
        int detail;
        int x, y, width, height;
        int result;
        QRect window;
    };
    // The rows build on each other, because the screen widget keeps its geometry from one to the
    // next. The programme window needs 200 x 50, so a width of 199 or a height of 49 is refused
    // with -1 and the widget stays as it was, while exactly 200 is accepted. A detail with unknown
    // bits comes back whole: 4096 | 1 = 4097.
    const Row rows[] = {
        {"move", CHANGE_X, 40, 0, 320, 64, 0, QRect(40, 0, 320, 64)},
        {"narrower than the programme window", CHANGE_WIDTH, 40, 0, 199, 64, -1, QRect(40, 0, 320, 64)},
        {"as wide as the programme window", CHANGE_WIDTH, 40, 0, 200, 64, 0, QRect(40, 0, 200, 64)},
        {"lower than the programme window", CHANGE_HEIGHT, 40, 0, 200, 49, -1, QRect(40, 0, 200, 64)},
        {"background colour", CHANGE_BACKGROUND_COLOR, 40, 0, 200, 64, 0, QRect(40, 0, 200, 64)},
        {"name", CHANGE_NAME, 40, 0, 200, 64, 0, QRect(40, 0, 200, 64)},
        {"unknown bits", 4096 | 1, 40, 0, 200, 64, 4097, QRect(40, 0, 200, 64)},
    };
    for (const Row& row : rows) {
        // All four values are written for every row, so a refused width or height does not stay in
        // the property object for the next one.
        screen->SetXPos(row.x);
        screen->SetYPos(row.y);
        screen->SetWidth(row.width);
        screen->SetHeight(row.height);
        PropertyChangeInfo info;
        info.detail = row.detail;
        EXPECT_EQ(m_screen.OnNotify(NOTIFY_PROPERTY_CHANGED, 0, reinterpret_cast<LPARAM>(&info)), row.result) << row.name;
        EXPECT_EQ(info.result, row.result) << row.name;
        EXPECT_EQ(m_screen.Widget()->geometry(), row.window) << row.name;
    }
    EXPECT_EQ(m_screen.OnNotify(NOTIFY_PROPERTY_CHANGED, 0, 0), -1);
    // The programme windows are children: they keep their place in the screen.
    EXPECT_EQ(window->Widget()->parentWidget(), m_screen.Widget());
    // The position is relative to the screen widget, so moving the screen to x = 40 leaves it at
    // 0, 0.
    EXPECT_EQ(window->Widget()->geometry(), QRect(0, 0, 200, 50));
    PropertyChangeInfo info;
    info.detail = CHANGE_X;
    ASSERT_EQ(m_screen.Play(), 0);
    // The same kind of change succeeded in the first row. While the screen plays it is refused.
    EXPECT_EQ(m_screen.OnNotify(NOTIFY_PROPERTY_CHANGED, 0, reinterpret_cast<LPARAM>(&info)), -1);
    EXPECT_EQ(m_screen.OnNotify(8193, 0, 0), -1);  // no presets while playing
}
