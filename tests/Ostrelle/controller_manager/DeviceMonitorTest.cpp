// The monitor of the controller manager on a fake clock: its restart rule, what it
// hands the frame, and which command-pipe requests each status record causes.
#include "Ostrelle/controller_manager/ControllerManager.h"
#include "Ostrelle/controller_manager/DeviceMonitor.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>

using namespace ostrelle;
using namespace std::chrono_literals;
using Bytes = std::vector<uint8_t>;

namespace {

// The fake time shared by clock, pipes and manager. Each event is stored with the time at which it
// happened, as in "700 open status 100", so one list checks both the order and the intervals.
struct Timeline {
    std::chrono::milliseconds elapsed{0};
    std::chrono::milliseconds stopAt{60s};
    std::vector<std::string> events;
    void Log(const std::string& what) { events.push_back(std::to_string(elapsed.count()) + " " + what); }
};

// One status connection that plays back its replies in order and then breaks. The size asked for
// is ignored, so a reply of the wrong length reaches the monitor exactly as scripted.
class ScriptedStatus final : public IPipeConnection {
public:
    ScriptedStatus(std::deque<Bytes> replies, Timeline& timeline) : m_replies(std::move(replies)), m_timeline(timeline) {}
    bool Write(const Bytes& bytes) override
    {
        m_timeline.Log("status query " + std::to_string(bytes.size()));
        // The query is logged even when it fails. Once the replies are used up the write itself
        // fails, which is how the monitor learns that the connection has gone.
        return !m_replies.empty();
    }
    bool Read(size_t, Bytes& bytes) override
    {
        if (m_replies.empty())
            return false;
        bytes = m_replies.front();
        m_replies.pop_front();
        return true;
    }

private:
    std::deque<Bytes> m_replies;
    Timeline& m_timeline;
};

// Records each request in a list owned by FakePipes, so the requests remain visible after the
// monitor has dropped its connection.
class RecordingCommand final : public IPipeConnection {
public:
    RecordingCommand(std::vector<Bytes>& written, const std::map<uint32_t, Bytes>& replies)
        : m_written(written), m_replies(replies)
    {
    }
    bool Write(const Bytes& bytes) override
    {
        m_written.push_back(bytes);
        return true;
    }
    bool Read(size_t, Bytes& bytes) override
    {
        // The answer is chosen by the first byte of the latest request, so a write has to come
        // before the read. One byte is enough because the request codes used here are below 256.
        const auto found = m_replies.find(m_written.back()[0]);
        // Without a prepared reply the read fails, but the request stays recorded; tests that look
        // just at what was sent need no replies.
        if (found == m_replies.end())
            return false;
        bytes = found->second;
        return true;
    }

private:
    std::vector<Bytes>& m_written;
    const std::map<uint32_t, Bytes>& m_replies;
};

// Hands out a scripted status connection per opening, and command connections that all write to
// one list. When the status scripts run out, the pipe behaves as if the controller manager were
// not there.
class FakePipes final : public IControllerPipes {
public:
    explicit FakePipes(Timeline& timeline) : m_timeline(timeline) {}
    // One scripted status connection per entry; none left: the pipe is away.
    std::deque<std::deque<Bytes>> statusConnections;
    std::vector<Bytes> commands;
    std::map<uint32_t, Bytes> commandReplies;
    bool commandServed = true;

    std::unique_ptr<IPipeConnection> OpenStatus(int timeoutMs) override
    {
        // Logged before the outcome is known, so failed tries appear in the events too.
        m_timeline.Log("open status " + std::to_string(timeoutMs));
        if (statusConnections.empty())
            return nullptr;
        auto connection = std::make_unique<ScriptedStatus>(std::move(statusConnections.front()), m_timeline);
        statusConnections.pop_front();
        return connection;
    }
    std::unique_ptr<IPipeConnection> OpenCommand(int) override
    {
        if (!commandServed)
            return nullptr;
        return std::make_unique<RecordingCommand>(commands, commandReplies);
    }
    std::vector<uint32_t> CommandCodes() const
    {
        std::vector<uint32_t> codes;
        for (const Bytes& b : commands)
            codes.push_back(b[0]);
        return codes;
    }

private:
    Timeline& m_timeline;
};

// Writes starts and ends to the timeline and reports success for both. IsRunning stays false even
// after Start, so what the monitor does next is decided by the status pipe.
class FakeManager final : public IControllerManager {
public:
    explicit FakeManager(Timeline& timeline) : m_timeline(timeline) {}
    bool IsRunning() override { return false; }
    bool Start() override
    {
        m_timeline.Log("start manager");
        return true;
    }
    bool Terminate() override
    {
        m_timeline.Log("terminate manager");
        return true;
    }
    bool TellPlayerClosing() override { return true; }

private:
    Timeline& m_timeline;
};

// Collects what the monitor hands to the player. Settings returns a copy of the public member, so
// a test sets up the player's side by changing that member before a run.
class FakeFrame final : public IMonitorFrame {
public:
    MonitorSettings settings;
    std::vector<DeviceStatusRecord> applied;
    std::vector<bool> busy;
    int cleared = 0;
    int timedExits = 0;
    std::vector<std::wstring> traces;

    MonitorSettings Settings() override { return settings; }
    void ApplyDeviceStatus(const DeviceStatusRecord& record) override { applied.push_back(record); }
    void SetManagerBusy(bool b) override { busy.push_back(b); }
    void ClearDevices() override { ++cleared; }
    void CloseForTimedExit() override { ++timedExits; }
    void Trace(const std::wstring& line) override { traces.push_back(line); }
};

// Joins the fakes to one timeline. The timeline is declared before pipes and manager because both
// keep a reference to it.
class MonitorTest : public ::testing::Test {
protected:
    // Well after the clock's epoch, so a default time point, such as an exit that was not
    // postponed, lies in the past.
    const std::chrono::system_clock::time_point start = std::chrono::system_clock::time_point{} + 1000h;

    MonitorClock Clock()
    {
        MonitorClock clock;
        clock.now = [this] { return start + timeline.elapsed; };
        clock.localTime = [this](std::chrono::system_clock::time_point) { return localTime; };
        // The one place where fake time advances. It returns true once stopAt is reached, which
        // ends Run; a stopAt is therefore the sum of the waits a test wants to allow.
        clock.wait = [this](std::chrono::milliseconds ms) {
            timeline.elapsed += ms;
            return timeline.elapsed >= timeline.stopAt;
        };
        return clock;
    }
    CDeviceMonitor Monitor() { return CDeviceMonitor(pipes, &manager, frame, Clock(), start); }

    static Bytes Encoded(const DeviceStatusRecord& r) { return EncodeDeviceStatusRecord(r); }
    // Gives the used entries the ids 1, 2 and so on, so that they differ. The count must not
    // exceed the 16 entries of a record.
    static DeviceStatusRecord Connected(uint16_t devices = 1)
    {
        DeviceStatusRecord r;
        r.connected = true;
        r.deviceCount = devices;
        for (uint16_t i = 0; i < devices; ++i)
            r.devices[i].id[0] = static_cast<uint8_t>(i + 1);
        return r;
    }

    Timeline timeline;
    FakePipes pipes{timeline};
    FakeManager manager{timeline};
    FakeFrame frame;
    std::tm localTime{};
};

}  // namespace

// Follows two cycles. In the first, the 500 ms and 200 ms waits lead to a try at 700, and two more
// follow 200 ms apart; the third failure ends the manager at 1100. The new start comes at 1600,
// and 1600 + 1000 + 500 + 200 gives the next try at 3300.
TEST_F(MonitorTest, ThreeFailedTriesRestartTheControllerManager)
{
    // The second restart would be due at 3700 + 500 = 4200, so stopping at 4000 leaves it out of
    // the expected list.
    timeline.stopAt = 4000ms;
    Monitor().Run();
    const std::vector<std::string> expected = {
        "700 open status 100",  "900 open status 100", "1100 open status 100", "1100 terminate manager",
        "1600 start manager",   // 500 ms after ending it
        // 1000 ms later a new cycle: its own 500 ms wait, then the tries again.
        "3300 open status 100", "3500 open status 100", "3700 open status 100", "3700 terminate manager",
    };
    EXPECT_EQ(timeline.events, expected);
    // Each cycle starts from the zero record: no card, not busy.
    ASSERT_EQ(frame.applied.size(), 2u);
    EXPECT_TRUE(frame.applied[0] == DeviceStatusRecord{});
    EXPECT_EQ(frame.busy, (std::vector<bool>{false, false}));
}

TEST_F(MonitorTest, EqualRecordsAreAppliedOnceButBusyFollowsEveryPoll)
{
    DeviceStatusRecord busyRecord = Connected();
    busyRecord.busy = 1;
    DeviceStatusRecord idle = Connected();
    pipes.statusConnections.push_back({Encoded(busyRecord), Encoded(busyRecord), Encoded(idle)});
    // The connection opens at 700 and is polled at 900, 1100 and 1300, once for each scripted
    // reply. The stop at 1500 comes before a fourth poll could find the script empty and begin a
    // new cycle.
    timeline.stopAt = 500ms + 200ms + 200ms * 4;
    Monitor().Run();

    ASSERT_EQ(frame.applied.size(), 3u);  // zero record, the busy one, the idle one
    EXPECT_TRUE(frame.applied[1] == busyRecord);
    EXPECT_TRUE(frame.applied[2] == idle);
    // The first false belongs to the zero record of the cycle; the other three follow the polls,
    // including the second busy one that was not applied again.
    EXPECT_EQ(frame.busy, (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(frame.cleared, 1);  // the stop empties the device list
}

TEST_F(MonitorTest, ShortOrFailedReadsBeginANewCycle)
{
    // 100 bytes instead of the 556 of a full record.
    const Bytes shortReply(100, 0);
    pipes.statusConnections.push_back({shortReply});
    pipes.statusConnections.push_back({Encoded(Connected(2))});
    timeline.stopAt = 3000ms;
    Monitor().Run();
    // The short reply is never applied; the second connection's record is.
    ASSERT_GE(frame.applied.size(), 3u);
    EXPECT_TRUE(frame.applied[0] == DeviceStatusRecord{});
    EXPECT_TRUE(frame.applied[1] == DeviceStatusRecord{});
    EXPECT_EQ(frame.applied[2].deviceCount, 2);
}

// Every reason to send a command is set up here, so the record's cleared connected flag is what
// holds them all back.
TEST_F(MonitorTest, WithoutConnectionNoCommandIsSent)
{
    DeviceStatusRecord record;  // not connected, every switch differing from the frame's
    record.autoSwitchScreen = 0;
    record.fixLumEnabled = 1;
    frame.settings.autoSwitchScreen = 1;
    frame.settings.timerLum = true;
    // The range 0 to 0x7FFFFFFF covers every schedule key, and the brightness item below runs from
    // Monday 0:00 to Sunday 23:59, so both schedules are due whatever the local time.
    frame.settings.powerPlan = {{0, 0, 0x7FFFFFFF, 1}};
    frame.settings.timedBrightness = {{1, 0, 0, 7, 23, 59, 5, 5, 5}};
    record.busy = 1;
    pipes.statusConnections.push_back({Encoded(record), Encoded(record)});
    // Leaves polls at 900 and 1100. Both bring the same record, so the frame receives that one and
    // the zero record before it.
    timeline.stopAt = 500ms + 200ms + 200ms * 3;
    Monitor().Run();
    EXPECT_TRUE(pipes.commands.empty());
    EXPECT_EQ(frame.applied.size(), 2u);
}

// A command goes out when the record and the frame's setting disagree: 55 and 56 turn automatic
// switching on and off, 53 and 54 timed brightness. When both differ, the switching command is
// sent first.
TEST_F(MonitorTest, SwitchesAndSchedulesFollowTheFrame)
{
    struct Case {
        const char* name;
        uint32_t recordAutoSwitch;
        uint32_t frameAutoSwitch;
        uint32_t recordTimerLum;
        bool frameTimerLum;
        std::vector<uint32_t> codes;
    };
    const Case cases[] = {
        {"in step", 1, 1, 1, true, {}},
        {"switching turned on", 0, 1, 1, true, {55}},
        {"switching turned off", 1, 0, 0, false, {56}},
        {"timed brightness on", 0, 0, 0, true, {53}},
        {"timed brightness off", 0, 0, 1, false, {54}},
        {"both", 1, 0, 1, false, {56, 54}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pipes.commands.clear();
        DeviceStatusRecord record = Connected();
        record.autoSwitchScreen = c.recordAutoSwitch;
        record.timerLumEnabled = c.recordTimerLum;
        // Starting from default settings keeps schedules and fixed brightness out of the
        // comparison, so no other command can appear in the list.
        frame.settings = {};
        frame.settings.autoSwitchScreen = c.frameAutoSwitch;
        frame.settings.timerLum = c.frameTimerLum;
        pipes.statusConnections = {{Encoded(record)}};
        // Assigning a new value keeps the object itself, so the references that pipes and manager
        // hold stay valid.
        timeline = Timeline{};
        // Stops at 1100, after the single poll at 900. A second poll would find no reply, and a
        // repeated command would blur the count.
        timeline.stopAt = 500ms + 200ms + 200ms * 2;
        Monitor().Run();
        EXPECT_EQ(pipes.CommandCodes(), c.codes);
    }
}

// Three runs: an exit after one minute, the same exit postponed to 90 s, and no exit time. The
// status queries are counted to find out when the exit took hold, since it is checked before the
// poll goes out.
TEST_F(MonitorTest, TimedExitClosesThePlayerOnceDue)
{
    frame.settings.timedExit = true;
    frame.settings.exitTime = 1;  // minute
    timeline.stopAt = 61s;
    // At one reply per 200 ms, 400 of them last 80 s. The connection therefore outlives the
    // minute, and no new cycle disturbs the count.
    std::deque<Bytes> replies(400, Encoded(Connected()));
    pipes.statusConnections.push_back(replies);
    Monitor().Run();
    EXPECT_GE(frame.timedExits, 1);
    // Before the minute was up nothing closed: the polls before 60 s each queried.
    size_t queries = 0;
    for (const std::string& e : timeline.events)
        queries += e.find("status query") != std::string::npos;
    // From 900 to 59900 in steps of 200 makes 59000 / 200 + 1 = 296 polls.
    EXPECT_EQ(queries, 296u);  // the polls at 900 ms, 1100 ms, ... 59900 ms

    // Postponed to 90 s: the polls up to then query on, then the exit is told.
    frame.timedExits = 0;
    frame.settings.exitPostponedUntil = start + 90s;
    pipes.statusConnections = {std::deque<Bytes>(600, Encoded(Connected()))};
    timeline = Timeline{};
    timeline.stopAt = 91s;
    Monitor().Run();
    EXPECT_GE(frame.timedExits, 1);
    queries = 0;
    for (const std::string& e : timeline.events)
        queries += e.find("status query") != std::string::npos;
    EXPECT_EQ(queries, 446u);  // the polls at 900 ms, 1100 ms, ... 89900 ms
    // The next run ends at 70 s, so a postponement to 90 s left in place would hold the exit back
    // by itself and hide what an exit time of 0 does.
    frame.settings.exitPostponedUntil = {};

    frame.timedExits = 0;
    frame.settings.exitTime = 0;  // no exit time: never
    pipes.statusConnections = {std::deque<Bytes>(400, Encoded(Connected()))};
    timeline = Timeline{};
    timeline.stopAt = 70s;
    Monitor().Run();
    EXPECT_EQ(frame.timedExits, 0);
}

// Calls the step directly instead of through Run, so neither clock nor status pipe takes part and
// each call can be tied to the commands it adds.
TEST_F(MonitorTest, FixedBrightnessIsPushedWhenTheRecordDiffers)
{
    CDeviceMonitor monitor = Monitor();
    MonitorSettings settings;
    settings.fixLum = true;
    settings.fixLumRed = 10;
    settings.fixLumGreen = 20;
    settings.fixLumBlue = 30;
    DeviceStatusRecord record = Connected();
    record.fixLumEnabled = 1;
    record.fixLumRed = 10;
    record.fixLumGreen = 20;
    record.fixLumBlue = 30;
    monitor.ApplyFixedBrightness(record, settings);
    EXPECT_TRUE(pipes.commands.empty());

    // One differing code out of three is enough. The request carries the frame's values 10, 20 and
    // 30, not those of the record.
    record.fixLumBlue = 31;
    monitor.ApplyFixedBrightness(record, settings);
    ASSERT_EQ(pipes.CommandCodes(), (std::vector<uint32_t>{51}));
    EXPECT_EQ(pipes.commands[0], EncodeFixedLumOn(10, 20, 30));

    // The record still has fixed brightness on while the frame has it off, so 52 is sent to turn
    // it off.
    settings.fixLum = false;
    monitor.ApplyFixedBrightness(record, settings);
    EXPECT_EQ(pipes.CommandCodes(), (std::vector<uint32_t>{51, 52}));

    settings.timerLum = true;  // timed brightness rules: no fixed brightness push
    monitor.ApplyFixedBrightness(record, settings);
    // This difference between record and settings would still cause a 52. First timed brightness
    // and then the lost connection hold it back, each tested by itself, and the count stays at 2.
    record.connected = false;
    settings.timerLum = false;
    monitor.ApplyFixedBrightness(record, settings);
    EXPECT_EQ(pipes.commands.size(), 2u);
}

TEST_F(MonitorTest, PowerPlanAndTimedBrightnessLookAtTheUsedEntriesOnly)
{
    // Day 0 becomes day 7 in the schedule keys, so the items below have to be written for day 7 to
    // apply.
    localTime.tm_wday = 0;  // Sunday
    localTime.tm_hour = 12;
    CDeviceMonitor monitor = Monitor();
    MonitorSettings settings;
    settings.powerPlan = {{0, ScheduleKey(7, 0, 0), ScheduleKey(7, 23, 59), 1}};
    DeviceStatusRecord record = Connected(2);
    // Both used cards already show what the plan asks for. The differing entry 2 lies beyond the
    // device count of 2 and must not cause a command.
    record.devices[0].display = 1;
    record.devices[1].display = 1;
    record.devices[2].display = 0;  // unused entry
    monitor.ApplyPowerPlan(record, settings);
    EXPECT_TRUE(pipes.commands.empty());

    // One used card out of step is enough, and the request then goes to all cards rather than to
    // that one.
    record.devices[1].display = 0;
    Bytes done(1024, 0);
    // Code 32 with status 200 is the answer that counts as done for power request 25. Both values
    // fit in the low byte of their field, so single bytes are enough.
    done[0] = 32;
    done[4] = 200;
    pipes.commandReplies[25] = done;
    monitor.ApplyPowerPlan(record, settings);
    ASSERT_EQ(pipes.commands.size(), 1u);
    EXPECT_EQ(pipes.commands[0], EncodeAutoPowerAll(1));
    // The trace depends on the reply: it shows that the answer was read and accepted, not merely
    // that the request was sent.
    EXPECT_EQ(frame.traces, (std::vector<std::wstring>{L"调节成功"}));

    settings.timedBrightness = {{7, 0, 0, 7, 23, 59, 50, 60, 70}};
    record.devices[0].brightness = {50, 60, 70};
    // Were the zero codes compared, they would differ from 50, 60 and 70 and a request would go
    // out on every poll.
    record.devices[1].brightness = {0, 0, 0};  // a card without codes is not compared
    record.devices[2].brightness = {1, 1, 1};  // unused
    monitor.ApplyTimedBrightness(record, settings);
    EXPECT_EQ(pipes.commands.size(), 1u);
    // Blue is 71 where the schedule says 70, and that alone triggers the request. It carries the
    // schedule's codes for all cards.
    record.devices[0].brightness = {50, 60, 71};
    monitor.ApplyTimedBrightness(record, settings);
    ASSERT_EQ(pipes.commands.size(), 2u);
    EXPECT_EQ(pipes.commands[1], EncodeSetAllBrightness(50, 60, 70));
}
