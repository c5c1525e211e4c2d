// The programme schedule on its own, with no screen window and no widget at all:
// programmes in order with next and previous, a timed programme at its minute and
// an insert programme after its seconds, both driven by the simulated player clock
// and a local time of the test's own, and what the schedule asks of its screen.

#include "Annodel/scheduling/PlaySchedule.h"
#include "Annodel/scheduling/ProgrammeScheduler.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "EngineFixture.h"
#include "common/AnnodelIds.h"
#include "common/property/IProgramProperty.h"

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

namespace {

// The screen as the schedule sees it: every request is written down.
class RecordingSurface final : public IScheduleSurface {
public:
    bool PrepareToPlay() override
    {
        calls.push_back("prepare");
        return canPlay;
    }
    void StopBegins() override { calls.push_back("stop begins"); }
    void StopEnded() override { calls.push_back("stop ended"); }
    void Repaint() override { ++repaints; }
    void HideWindows(CVelmoraProgramImpl*) override { calls.push_back("hide"); }
    void RaiseWindows(CVelmoraProgramImpl*) override { calls.push_back("raise"); }

    std::vector<std::string> calls;
    int repaints = 0;
    bool canPlay = true;
};

class ProgrammeSchedulerTest : public EngineFixture {
protected:
    ProgrammeSchedulerTest() { SetLocalMinuteSource([this] { return m_now; }); }
    ~ProgrammeSchedulerTest() override
    {
        m_scheduler.Stop();
        for (CVelmoraProgramImpl* programme : m_programmes) {
            for (CVelmoraProgramWindowImpl* window : programme->Windows())
                window->Release();
            programme->ClearProgramWindows();
            delete programme;
        }
        SetLocalMinuteSource({});
    }

    // A programme of one window (never shown) that plays one item for `polls` polls.
    CVelmoraProgramImpl* Add(const std::string& name, int mode, int polls, IProgramProperty** object = nullptr)
    {
        IProgramProperty* property = MakeProgram(mode, END_BY_LOOPS, 1);
        if (object)
            *object = property;
        auto* programme = new CVelmoraProgramImpl();
        programme->SetProperty(property);
        auto* window = static_cast<CVelmoraProgramWindowImpl*>(programme->CreateProgramWindow(MakeWindow(0, 0, 64, 32)));
        window->AddItemPlayer(new FakeItem(name, polls, &m_log));
        m_programmes.push_back(programme);
        return programme;
    }

    LocalMinute m_now{2026, 12, 31, 4, 10, 0};  // a Thursday
    RecordingSurface m_surface;
    std::vector<CVelmoraProgramImpl*> m_programmes;
    ProgrammeScheduler m_scheduler{m_surface, m_programmes};
};

}  // namespace

TEST_F(ProgrammeSchedulerTest, OrderedProgrammesStepForwardAndBack)
{
    CVelmoraProgramImpl* a = Add("a", PLAY_IN_ORDER, 100);
    CVelmoraProgramImpl* b = Add("b", PLAY_IN_ORDER, 100);
    CVelmoraProgramImpl* c = Add("c", PLAY_IN_ORDER, 100);
    ASSERT_EQ(m_scheduler.StartOrResume(), 0);
    EXPECT_EQ(m_scheduler.State(), 1);
    EXPECT_TRUE(m_scheduler.IsPlaying());
    EXPECT_EQ(m_scheduler.CurrentOrdered(), a);
    const struct {
        int code;
        CVelmoraProgramImpl* next;
    } steps[] = {
        {1, b},                        // a finished
        {NOTIFY_NEXT_PROGRAM, c},
        {NOTIFY_NEXT_PROGRAM, a},      // after the last the first
        {NOTIFY_PREVIOUS_PROGRAM, a},  // before the first: the first again
        {NOTIFY_NEXT_PROGRAM, b},
        {NOTIFY_PREVIOUS_PROGRAM, a},
    };
    for (const auto& step : steps) {
        m_scheduler.AdvanceProgram(m_scheduler.CurrentOrdered(), step.code);
        EXPECT_EQ(m_scheduler.CurrentOrdered(), step.next) << step.code;
        EXPECT_EQ(m_scheduler.RunningStack(), std::vector<CVelmoraProgramImpl*>{step.next});
        EXPECT_EQ(step.next->GetState(), 1);
    }
    EXPECT_EQ(m_log.Count("a play"), 4);  // at the start, after c, before the first, before b
    EXPECT_EQ(m_log.Count("b play"), 2);
    EXPECT_EQ(m_log.Count("c play"), 1);
    EXPECT_EQ(m_surface.calls, std::vector<std::string>{"prepare"});
    EXPECT_GT(m_surface.repaints, 0);
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
}

TEST_F(ProgrammeSchedulerTest, TimedProgrammeStartsAtItsMinuteOnThePlayerClock)
{
    CVelmoraProgramImpl* ordered = Add("ordered", PLAY_IN_ORDER, 100000);
    IProgramProperty* object = nullptr;
    CVelmoraProgramImpl* timed = Add("timed", PLAY_TIMED, 100000, &object);
    auto* period = new tagPlayTimeInfo();
    period->weekdays = WEEKDAY_THURSDAY;
    period->SetTime(10, 1);
    object->AddTimeRecord(period);
    object->SetPauseOnTimedStart(true);
    ASSERT_EQ(m_scheduler.StartOrResume(), 0);
    Run(3000);
    EXPECT_FALSE(m_scheduler.TimedSlots().front().running);  // 10:00: not yet
    m_now.minute = 1;
    Run(1000);
    ASSERT_TRUE(m_scheduler.TimedSlots().front().running);
    EXPECT_EQ(m_scheduler.TimedSlots().front().counter, 1);
    EXPECT_EQ(timed->GetState(), 1);
    EXPECT_EQ(ordered->GetState(), 2);  // the timed programme holds the screen
    EXPECT_TRUE(m_scheduler.IsScreenHeld());
    EXPECT_EQ(m_scheduler.RunningStack(), (std::vector<CVelmoraProgramImpl*>{ordered, timed}));
    EXPECT_EQ(m_surface.calls, (std::vector<std::string>{"prepare", "hide", "raise"}));
    Run(5000);
    EXPECT_EQ(m_log.Count("timed play"), 1);  // once in its minute
    // Its end gives the screen back to the ordered programme.
    m_scheduler.AdvanceProgram(timed, 1);
    EXPECT_FALSE(m_scheduler.IsScreenHeld());
    EXPECT_EQ(ordered->GetState(), 1);
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
}

TEST_F(ProgrammeSchedulerTest, InsertProgrammeRunsAfterItsSeconds)
{
    Add("ordered", PLAY_IN_ORDER, 100000);
    IProgramProperty* object = nullptr;
    CVelmoraProgramImpl* insert = Add("insert", PLAY_INSERT, 100000, &object);
    object->SetInsertSetting(new ProgramInsertSetting{0, 3, 0, 0});
    ASSERT_EQ(m_scheduler.StartOrResume(), 0);
    Run(2900);
    EXPECT_EQ(insert->GetState(), 0);
    EXPECT_EQ(m_scheduler.InsertSlots().front().counter, 2);
    Run(200);
    EXPECT_EQ(insert->GetState(), 1);
    EXPECT_TRUE(m_scheduler.InsertSlots().front().running);
    EXPECT_EQ(m_scheduler.CurrentInsert(), insert);
    // Paused, no second is counted.
    m_scheduler.AdvanceProgram(insert, 1);
    ASSERT_EQ(m_scheduler.Pause(false), 0);
    EXPECT_EQ(m_scheduler.State(), 2);
    Run(5000);
    EXPECT_EQ(m_scheduler.InsertSlots().front().counter, 0);
    EXPECT_EQ(m_log.Count("insert play"), 1);
}

TEST_F(ProgrammeSchedulerTest, StopAndAScreenThatCannotPlay)
{
    CVelmoraProgramImpl* a = Add("a", PLAY_IN_ORDER, 100000);
    EXPECT_EQ(m_scheduler.Stop(), -1);  // not playing
    m_surface.canPlay = false;
    EXPECT_EQ(m_scheduler.StartOrResume(), -1);
    EXPECT_EQ(m_scheduler.State(), 0);
    EXPECT_EQ(a->GetState(), 0);
    m_surface.canPlay = true;
    ASSERT_EQ(m_scheduler.StartOrResume(), 0);
    ASSERT_EQ(m_scheduler.Stop(), 0);
    EXPECT_EQ(m_scheduler.State(), 0);
    EXPECT_FALSE(m_scheduler.IsPlaying());
    EXPECT_EQ(m_scheduler.CurrentOrdered(), nullptr);
    EXPECT_TRUE(m_scheduler.RunningStack().empty());
    EXPECT_EQ(a->GetState(), 0);
    EXPECT_EQ(m_surface.calls, (std::vector<std::string>{"prepare", "prepare", "stop begins", "stop ended"}));
    // A programme that goes is forgotten by the schedule.
    ASSERT_EQ(m_scheduler.StartOrResume(), 0);
    m_scheduler.Forget(a);
    EXPECT_EQ(m_scheduler.CurrentOrdered(), nullptr);
    EXPECT_TRUE(m_scheduler.RunningStack().empty());
}
