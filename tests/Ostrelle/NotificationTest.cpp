// The notification sink of the main frame: every number, its parameters and its
// effect, and the hand-over of window work to the window's thread.
#include "FrameFixture.h"
#include "Ostrelle/FrameCore.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/window/MainFrame.h"

#include <QCoreApplication>
#include <QThread>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

using namespace ostrelle;

namespace {

// A window that runs every task at once and writes down what it was asked.
class RecordingView final : public IFrameView {
public:
    // One line per call, in order, so comparing the whole list also proves that nothing else was
    // asked of the window.
    std::vector<std::string> calls;
    int queuedTasks = 0;

    // Every task goes through RunOnWindowThread, which runs it at once.
    bool IsWindowThread() const override { return false; }
    void RunOnWindowThread(std::function<void()> task) override
    {
        // Running the task inside the call lets a test read `calls` right after OnNotify, with no
        // event loop in between.
        ++queuedTasks;
        task();
    }
    void RunCommand(int id, LPARAM lparam) override
    {
        calls.push_back("command " + std::to_string(id) + " " + std::to_string(lparam));
    }
    void SetButtonState(FrameButton button, int state) override
    {
        calls.push_back("state " + std::to_string(static_cast<int>(button)) + "=" + std::to_string(state));
    }
    void RedrawVideoCardIndicator() override { calls.push_back("redraw video card"); }
    int RehostEditor(const char* clsid) override
    {
        calls.push_back(std::string("rehost ") + clsid);
        return 0;
    }
    void PostLanguageChanged() override { calls.push_back("language changed posted"); }
    void FollowPlayState() override { calls.push_back("follow play state"); }
};

// Builds the same text as RecordingView::SetButtonState; the two formats must change together, or
// the table's expectations stop matching.
std::string State(FrameButton button, int state)
{
    return "state " + std::to_string(static_cast<int>(button)) + "=" + std::to_string(state);
}

class NotificationTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // Must be written before the core is made: with the monitor off, construction neither
        // checks nor starts a controller manager, which is what allows the null one below.
        WriteRunInfo("[monitor]\r\nmonitor=false\r\n");
        core = std::make_unique<CFrameCore>(nullptr);
        core->AttachView(&view);
    }
    void TearDown() override
    {
        // The core goes first, while the host and the folders it was made with are still in place.
        core.reset();
        FrameFixture::TearDown();
    }
    RecordingView view;
    std::unique_ptr<CFrameCore> core;
};

// Each row sends one notification with both parameters 0 to a fresh core and compares everything
// the window was asked. The editor's state is what the row's script sets, and an empty script
// leaves the fake at its defaults.
TEST_F(NotificationTest, TableOfNumbers)
{
    struct Case {
        const char* name;
        int msg;
        std::function<void(FakeEditor&)> script;
        std::vector<std::string> expected;
    } cases[] = {
        {"4107 run", 4107, {}, {"command 32866 0"}},
        {"4108 pause", 4108, {}, {"command 32867 0"}},
        {"4109 stop", 4109, {}, {"command 32868 0"}},
        {"4110 sound", 4110, {}, {"command 8215 0"}},
        {"4111 preview", 4111, {}, {"command 32869 0"}},
        {"16384 back possible", 16384, [](FakeEditor& e) { e.canGoBack = true; },
         {State(FrameButton::Back, 1), State(FrameButton::BackHistory, 1)}},
        {"16384 back impossible", 16384, {}, {State(FrameButton::Back, 0), State(FrameButton::BackHistory, 0)}},
        {"16385 forward", 16385, [](FakeEditor& e) { e.canGoForward = true; },
         {State(FrameButton::Forward, 1), State(FrameButton::ForwardHistory, 1)}},
        {"16387 up", 16387, [](FakeEditor& e) { e.canGoUp = true; }, {State(FrameButton::Up, 1)}},
        {"16388 explorer shown", 16388, [](FakeEditor& e) { e.explorerShown = true; },
         {State(FrameButton::ExplorerTab, 3)}},
        {"16388 explorer hidden", 16388, {}, {State(FrameButton::ExplorerTab, 1)}},
        {"16389 property panel shown", 16389, [](FakeEditor& e) { e.propertyShown = true; },
         {State(FrameButton::PropertyTab, 3)}},
        {"16390 stopped and playable", 16390, [](FakeEditor& e) { e.canPlay = true; }, {State(FrameButton::Play, 1)}},
        {"16390 while playing changes nothing", 16390, [](FakeEditor& e) { e.playing = e.canPlay = true; }, {}},
        {"16391 stopped, nothing to preview", 16391, {}, {State(FrameButton::Preview, 0)}},
        {"16391 while playing changes nothing", 16391, [](FakeEditor& e) { e.playing = e.canPreview = true; }, {}},
        {"16392 same screen as before: no redraw", 16392, [](FakeEditor& e) { e.screenIndex = -1; }, {}},
        {"16392 other screen: redraw", 16392, [](FakeEditor& e) { e.screenIndex = 2; }, {"redraw video card"}},
        {"16392 other screen without a name: no redraw", 16392,
         [](FakeEditor& e) {
             // The index does differ from the remembered one here, so it is the missing name alone
             // that holds back the redraw.
             e.screenIndex = 3;
             e.hasScreenName = false;
         },
         {}},
        {"16401 solution opened", 16401, {}, {std::string("rehost ") + kClsidEditor}},
        {"16406 the editor's play state changed", 16406, {}, {"follow play state"}},
        {"20486 language changed is only posted", 20486, {}, {"language changed posted"}},
        {"16386 unknown", 16386, {}, {}},
        {"16393 ignored", 16393, {}, {}},
        {"20488 ignored", 20488, {}, {}},
    };
    for (Case& c : cases) {
        // A new core forgets the screen index of earlier rows. The "same screen" row depends on
        // this: it reports -1 and expects no redraw, so -1 must still be the remembered value.
        core = std::make_unique<CFrameCore>(nullptr);
        core->AttachView(&view);
        view.calls.clear();
        // `editor` is a reference into the plug-in, so this resets the object the host serves,
        // including its call list and release count.
        editor = FakeEditor {};
        if (c.script)
            c.script(editor);
        EXPECT_EQ(core->OnNotify(c.msg, 0, 0), 0) << c.name;
        EXPECT_EQ(view.calls, c.expected) << c.name;
        // An editor that was asked anything must have been released exactly once, however many
        // questions were put to it. Rows that never reach the editor, such as the plain commands,
        // expect no release.
        EXPECT_EQ(editor.releases, static_cast<int>(editor.calls.empty() ? 0 : 1))
            << c.name << ": the editor is released after use";
    }
}

// The reported indexes are 1, 1, 2, 1. The first differs from the initial value, the second
// repeats it, and the last two each change it, which makes three redraws. Going back to an index
// seen earlier counts as a change, since only the latest one is remembered.
TEST_F(NotificationTest, ScreenIndexRedrawsOnlyOnChange)
{
    editor.screenIndex = 1;
    core->OnNotify(16392, 0, 0);
    core->OnNotify(16392, 0, 0);
    editor.screenIndex = 2;
    core->OnNotify(16392, 0, 0);
    editor.screenIndex = 1;
    core->OnNotify(16392, 0, 0);
    EXPECT_EQ(std::count(view.calls.begin(), view.calls.end(), "redraw video card"), 3);
    EXPECT_EQ(core->ScreenIndex(), 1);
}

TEST_F(NotificationTest, PreviewHandsTheObjectToTheEditor)
{
    // Only the address matters: it travels through lparam and is compared at the end.
    int object = 0;
    core->OnNotify(8215, 0, reinterpret_cast<LPARAM>(&object));
    EXPECT_EQ(editor.Count("Preview"), 1);
    EXPECT_EQ(reinterpret_cast<void*>(editor.previewed), static_cast<void*>(&object));
}

// These notifications carry their values in the parameters, and the core keeps them without
// calling the window.
TEST_F(NotificationTest, StoredValues)
{
    // lparam points to three 16-bit values in the order red, green, blue, while wparam carries the
    // switch.
    const int16_t block[3] = {10, 20, 30};
    core->OnNotify(20487, 1, reinterpret_cast<LPARAM>(block));
    FrameSettings s = core->Settings();
    EXPECT_TRUE(s.fixLum);
    EXPECT_EQ(s.fixLumRed, 10);
    EXPECT_EQ(s.fixLumGreen, 20);
    EXPECT_EQ(s.fixLumBlue, 30);

    core->OnNotify(20487, 0, 0);
    s = core->Settings();
    EXPECT_FALSE(s.fixLum) << "20487 with lparam 0 switches";
    EXPECT_EQ(s.fixLumRed, 10) << "and keeps the three values";

    core->OnNotify(20491, 1, 0);
    EXPECT_TRUE(core->TimerLum());
    core->OnNotify(16405, 1, 0);
    EXPECT_TRUE(core->AutoSwitchScreen());
    core->OnNotify(16405, 0, 0);
    EXPECT_FALSE(core->AutoSwitchScreen());
    // The values 2 and -1 would be lost if the core kept a bool, and -1 also has to survive the
    // trip through WPARAM with its sign.
    for (const int value : {2, -1, 1, 0}) {
        core->OnNotify(16405, static_cast<WPARAM>(value), 0);
        EXPECT_EQ(core->AutoSwitchScreenValue(), value) << "16405 keeps the integer it carries";
    }
    // wparam is the switch and lparam the exit time, here 90.
    core->OnNotify(20493, 1, 90);
    EXPECT_TRUE(core->Settings().timedExit);
    EXPECT_EQ(core->Settings().exitTime, 90);
    EXPECT_TRUE(view.calls.empty()) << "stored values need no window";
}

// The files are written after the core was built, so the new items can only come from the two
// reload notifications, 16404 for the power plan and 20492 for the timed brightness.
TEST_F(NotificationTest, ScheduleReloads)
{
    EXPECT_TRUE(core->PowerPlan().empty());
    WriteUserFile("ACScreen.xml", "<acscreen><globalswitch><item time=\"5\" switch=\"1\" end_time=\"6\"/>"
                                  "</globalswitch></acscreen>");
    WriteUserFile("Timerluminance.tl", "<TL><Item red=\"9\"/></TL>");
    core->OnNotify(16404, 0, 0);
    core->OnNotify(20492, 0, 0);
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(core->PowerPlan().size(), 1u);
    EXPECT_EQ(core->PowerPlan()[0].begin, 5);
    ASSERT_EQ(core->TimedBrightness().size(), 1u);
    EXPECT_EQ(core->TimedBrightness()[0].red, 9);

    // No copy exists in the program folder either, so the reload finds no file at all and must
    // drop the item loaded before.
    std::filesystem::remove(UserFile("ACScreen.xml"));
    core->OnNotify(16404, 0, 0);
    EXPECT_TRUE(core->PowerPlan().empty()) << "a missing ACScreen.xml leaves an empty plan";
}

TEST_F(NotificationTest, WithoutWindowOnlyStoredValuesChange)
{
    core->DetachView();
    // One number of each kind that needs the window: a command, a button state, the screen and the
    // language.
    for (int msg : {4107, 16384, 16392, 20486})
        core->OnNotify(msg, 0, 0);
    core->OnNotify(16401, 0, 0);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(editor.calls.size(), 0u) << "no window: the editor is not asked for button states";
    EXPECT_TRUE(core->ShowLayout()) << "16401 still marks the solution as shown";
}

// A notification from the bus's worker reaches the real window only on its thread.
TEST_F(NotificationTest, WorkerThreadNotificationRunsOnTheWindowThread)
{
    // The recording view is detached so that the real frame can take its place as the core's
    // window.
    core->DetachView();
    CMainFrame frame(*core);
    std::vector<std::pair<int, bool>> commands;
    // Notes for each command whether it ran on the thread the frame belongs to.
    frame.SetCommandHandler([&](int id, LPARAM) { commands.push_back({id, QThread::currentThread() == frame.thread()}); });
    editor.canGoUp = true;

    std::thread worker([&] {
        core->OnNotify(4109, 0, 0);
        core->OnNotify(16387, 0, 0);
    });
    // The test thread is blocked here and handles no events, so the join returns only because
    // OnNotify queues its window work instead of waiting for it. After it, the checks can read
    // `commands` without a race.
    worker.join();
    EXPECT_TRUE(commands.empty()) << "nothing runs on the worker thread";
    EXPECT_EQ(frame.ButtonState(FrameButton::Up), 0);

    // Runs the queued work on this thread, which is the window's; only now do the command and the
    // button state take effect.
    QCoreApplication::processEvents();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].first, 32868);
    EXPECT_TRUE(commands[0].second);
    EXPECT_EQ(frame.ButtonState(FrameButton::Up), 1);
}

// A command that waits for a worker thread must not hold the worker up when the
// worker hands the window more work meanwhile.
TEST_F(NotificationTest, CommandWaitingForAWorkerDoesNotBlockTheWorkersNotification)
{
    core->DetachView();
    CMainFrame frame(*core);
    editor.canGoUp = true;
    bool workerFinished = false;
    std::thread worker;
    // The command starts a worker and waits for it on the window's thread, so the worker's
    // notification arrives while a command is still running. If OnNotify waited for the window
    // there, neither side could go on.
    frame.SetCommandHandler([&](int, LPARAM) {
        std::promise<void> notified;
        std::future<void> done = notified.get_future();
        // The promise moves into the worker, so it stays valid even if the wait times out and the
        // handler returns first. The lambda is mutable because set_value changes the promise.
        worker = std::thread([&, notified = std::move(notified)]() mutable {
            core->OnNotify(16387, 0, 0);
            notified.set_value();
        });
        // Ready at once unless the worker is held up by the running command.
        workerFinished = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    });
    core->OnNotify(4109, 0, 0);  // sent on the window's thread: the command runs here
    // Joined only after the command has ended: a worker held up by the command can finish by now,
    // so a failure shows in the expectation below rather than as a hang inside the handler.
    worker.join();
    EXPECT_TRUE(workerFinished) << "the worker's notification waited for the command to end";
    // The button state was only queued while the command ran, so the event loop has to turn once
    // before it can be seen.
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.ButtonState(FrameButton::Up), 1) << "the worker's work still reaches the window";
}

}  // namespace
