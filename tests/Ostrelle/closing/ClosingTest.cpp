// Closing the main window: the questions, their answers and the order of the steps.
#include "FakeEditor.h"
#include "FrameFixture.h"
#include "Ostrelle/FrameCore.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/closing/ClosingSequence.h"
#include "Ostrelle/input/KeyboardHook.h"
#include "Ostrelle/startup/StartupSplashDlg.h"
#include "Ostrelle/window/MainFrame.h"
#include "platform/LocalIpc.h"

#include <QCoreApplication>
#include <chrono>
#include <deque>

using namespace ostrelle;

namespace {

// Answers the closing sequence from scripted fields and adds a line to steps for each question or
// action, so that a test can compare the whole order at once. AcquireEditor and IsManagerBusy
// leave no line; taking the editor is checked through the release count of the FakeEditor.
class RecordingSteps final : public IClosingSteps {
public:
    // Null plays the part of a window without an editor. The test owns the object and must keep it
    // alive during the run.
    FakeEditor* editor = nullptr;
    std::deque<SaveAnswer> saveAnswers;
    bool exitAnswer = true;
    bool busy = false;
    bool throwInBroadcast = false;
    bool throwOtherInBroadcast = false;
    std::vector<std::string> steps;

    ILayoutControlInterface* AcquireEditor() override { return editor; }
    SaveAnswer AskSaveChanges() override
    {
        steps.push_back("ask save");
        // front() and pop_front() on an empty deque are undefined, so a test that leads to this
        // question must script an answer for it.
        const SaveAnswer answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
    bool AskExit() override
    {
        steps.push_back("ask exit");
        return exitAnswer;
    }
    bool IsManagerBusy() override { return busy; }
    void ShowManagerBusy() override { steps.push_back("manager busy"); }
    void StopPlaying() override { steps.push_back("stop playing"); }
    void TellControllerManager() override { steps.push_back("copy-data 39"); }
    void UnregisterHotKeys() override { steps.push_back("unregister hot keys"); }
    void BroadcastClosing() override
    {
        // Recorded before the throw, so the log shows that the broadcast was reached even when it
        // fails.
        steps.push_back("broadcast 5");
        if (throwInBroadcast)
            throw std::runtime_error("receiver failed");
        if (throwOtherInBroadcast)
            throw 7;
    }
    void RemoveWindowMark() override { steps.push_back("remove mark"); }
    void TraceExitException() override { steps.push_back("Exit Exception!!!"); }
};

// The steps of a close that has been agreed to, in their required order. A refused close must show
// none of them, so the rows that keep the window list only their questions and the busy notice.
const std::vector<std::string> kCloseSteps = {"stop playing", "copy-data 39", "unregister hot keys", "broadcast 5",
                                              "remove mark"};

// The first list is taken by value, so it can be extended without touching the caller's.
// Join({"ask save"}, kCloseSteps) gives six lines: the question, then the five steps.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ClosingSequenceTest, Table)
{
    // The fields up to busy script the run; closes, steps and saves are what it must produce.
    // saves counts calls and not successes, so the row with a result of -1 still expects 1.
    struct Case {
        const char* name;
        CloseReason reason;
        bool hasEditor, modified;
        std::deque<SaveAnswer> saveAnswers;
        int saveResult;
        bool exitAnswer, busy;
        bool closes;
        std::vector<std::string> steps;
        int saves;
    } cases[] = {
        {"modified, Cancel keeps the window", CloseReason::User, true, true, {SaveAnswer::Cancel}, 0, true, false,
         false, {"ask save"}, 0},
        {"modified, No closes without the exit question", CloseReason::User, true, true, {SaveAnswer::No}, 0, true,
         false, true, Join({"ask save"}, kCloseSteps), 0},
        {"modified, Yes saves and closes", CloseReason::User, true, true, {SaveAnswer::Yes}, 0, true, false, true,
         Join({"ask save"}, kCloseSteps), 1},
        {"modified, Yes with a failed save keeps the window", CloseReason::User, true, true, {SaveAnswer::Yes}, -1,
         true, false, false, {"ask save"}, 1},
        {"not modified: the exit question, Yes closes", CloseReason::User, true, false, {}, 0, true, false, true,
         Join({"ask exit"}, kCloseSteps), 0},
        {"not modified: the exit question, No stays", CloseReason::User, true, false, {}, 0, false, false, false,
         {"ask exit"}, 0},
        {"no editor: the exit question", CloseReason::User, false, false, {}, 0, true, false, true,
         Join({"ask exit"}, kCloseSteps), 0},
        {"manager busy refuses after the questions", CloseReason::User, true, true, {SaveAnswer::Yes}, 0, true, true,
         false, {"ask save", "manager busy"}, 1},
        {"language restart asks nothing when unmodified", CloseReason::LanguageRestart, true, false, {}, 0, false,
         false, true, kCloseSteps, 0},
        {"language restart still offers to save", CloseReason::LanguageRestart, true, true, {SaveAnswer::Cancel}, 0,
         false, false, false, {"ask save"}, 0},
        {"language restart saves and closes", CloseReason::LanguageRestart, true, true, {SaveAnswer::Yes}, 0, false,
         false, true, Join({"ask save"}, kCloseSteps), 1},
        {"timed exit offers to save", CloseReason::TimedExit, true, true, {SaveAnswer::No}, 0, false, false, true,
         Join({"ask save"}, kCloseSteps), 0},
        {"timed exit refused while the manager is busy", CloseReason::TimedExit, true, false, {}, 0, false, true,
         false, {"manager busy"}, 0},
        {"asked to end: no exit question, the steps run", CloseReason::EndRequest, true, false, {}, 0, false, false,
         true, kCloseSteps, 0},
    };
    for (const Case& c : cases) {
        // A fresh editor and fresh steps for each row, so that no call count or unused answer
        // carries over to the next one.
        FakeEditor editor;
        editor.modified = c.modified;
        editor.saveResult = c.saveResult;
        RecordingSteps steps;
        steps.editor = c.hasEditor ? &editor : nullptr;
        steps.saveAnswers = c.saveAnswers;
        steps.exitAnswer = c.exitAnswer;
        steps.busy = c.busy;
        EXPECT_EQ(RunClosingSequence(c.reason, steps), c.closes) << c.name;
        EXPECT_EQ(steps.steps, c.steps) << c.name;
        EXPECT_EQ(editor.Count("Save"), c.saves) << c.name;
        // The release is due on every way out, also after Cancel, a failed save or a busy manager.
        // Without an editor nothing was handed out, so the count stays 0.
        EXPECT_EQ(editor.releases, c.hasEditor ? 1 : 0) << c.name << ": the editor is released";
    }
}

TEST(ClosingSequenceTest, ExceptionInAStepIsTracedAndTheCloseGoesOn)
{
    // With no editor there is nothing to save, and exitAnswer is true by default, so the run gets
    // past the questions and reaches the broadcast that throws.
    RecordingSteps steps;
    steps.throwInBroadcast = true;
    EXPECT_TRUE(RunClosingSequence(CloseReason::User, steps));
    // Looking at the last line also demands that no further step is recorded after the trace.
    EXPECT_EQ(steps.steps.back(), "Exit Exception!!!");
}

TEST(ClosingSequenceTest, ExceptionOfNoStandardTypeIsCaughtAsWell)
{
    RecordingSteps steps;
    steps.throwOtherInBroadcast = true;
    // Starts as false and is set inside EXPECT_NO_THROW: if the sequence threw, the value would
    // stay false and the next check would fail too.
    bool closes = false;
    EXPECT_NO_THROW(closes = RunClosingSequence(CloseReason::User, steps));
    EXPECT_TRUE(closes);
    EXPECT_EQ(steps.steps.back(), "Exit Exception!!!");
}

// The real window against the fake editor and scripted answers.
class MainFrameClosingTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // Written before the core and the frame are created, so the settings are in place when
        // they start.
        WriteRunInfo("[monitor]\r\nmonitor=false\r\n[StartupSplash]\r\nshow=false\r\n");
        // The fake manager reports into the fixture's manager counts, which the tests can still
        // read after the core has taken ownership of the fake.
        core = std::make_unique<CFrameCore>(std::make_unique<FakeControllerManager>(manager));
        frame = MakeStartedFrame(*core);
        ASSERT_TRUE(frame->isVisible());
    }
    void TearDown() override
    {
        // The frame was built on *core, so it must go first; the base fixture is taken down after
        // both.
        frame.reset();
        core.reset();
        FrameFixture::TearDown();
    }
    // Counts the closing broadcasts sent with async 0. The same message with another async value
    // is not counted, so a change to asynchronous sending would show up as 0 here.
    int Broadcasts5() const
    {
        int n = 0;
        for (const auto& r : bus.Records())
            n += r.kind == "BroadcastAll" && r.msg == NTF_APP_CLOSING && r.async == 0;
        return n;
    }
    FakeControllerManager::Counts manager;
    std::unique_ptr<CFrameCore> core;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(MainFrameClosingTest, CancelKeepsTheWindowAndNothingIsSent)
{
    editor.modified = true;
    prompts.answers = {PromptAnswer::Cancel};
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(prompts.asked, (std::vector<std::string> {"IDS_OSTREL_ISSAVECHANGED"}));
    EXPECT_EQ(Broadcasts5(), 0);
    EXPECT_EQ(manager.closingMessages, 0);
    // The window goes on working after Cancel, so it must keep its keyboard registration and its
    // endpoint. Giving up either one before the question is answered would leave a visible but
    // crippled player.
    EXPECT_TRUE(KeyboardHook::Instance().IsRegistered(frame.get()));
    EXPECT_TRUE(platform::IsLocalEndpointServed(platform::kPlayerEndpoint)) << "the mark stays";
}

TEST_F(MainFrameClosingTest, NoClosesWithoutSavingAndTellsEveryone)
{
    editor.modified = true;
    prompts.answers = {PromptAnswer::No};
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(prompts.asked.size(), 1u) << "no exit question after No";
    EXPECT_EQ(editor.Count("Save"), 0);
    EXPECT_EQ(manager.closingMessages, 1);
    EXPECT_EQ(Broadcasts5(), 1);
    EXPECT_FALSE(KeyboardHook::Instance().IsRegistered(frame.get()));
    EXPECT_FALSE(platform::IsLocalEndpointServed(platform::kPlayerEndpoint)) << "the mark is removed";
}

TEST_F(MainFrameClosingTest, ThrowingReceiverOfTheClosingBroadcastDoesNotStopTheClose)
{
    bus.throwInBroadcast = true;
    // The solution is not modified here, so Yes answers the exit question and not the save
    // question.
    prompts.answers = {PromptAnswer::Yes};
    bool closed = false;
    EXPECT_NO_THROW(closed = frame->close());
    EXPECT_TRUE(closed);
    EXPECT_FALSE(frame->isVisible());
    // The attempt is recorded although it throws, and it is not repeated.
    EXPECT_EQ(Broadcasts5(), 1);
    EXPECT_FALSE(platform::IsLocalEndpointServed(platform::kPlayerEndpoint)) << "the steps after the broadcast ran";
}

TEST_F(MainFrameClosingTest, YesSavesAndAFailedSaveKeepsTheWindow)
{
    editor.modified = true;
    editor.saveResult = -1;
    prompts.answers = {PromptAnswer::Yes};
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(editor.Count("Save"), 1);

    // The same window is closed a second time, which shows that the failed attempt left it able to
    // close. The save count is not reset, so it goes from 1 to 2.
    editor.saveResult = 0;
    prompts.answers = {PromptAnswer::Yes};
    EXPECT_TRUE(frame->close());
    EXPECT_EQ(editor.Count("Save"), 2);
    EXPECT_FALSE(frame->isVisible());
}

// A timed exit whose save question is cancelled is postponed, and the user is told:
// the polls that tell the frame again meanwhile ask nothing; setting the timed exit
// anew ends the postponement.
TEST_F(MainFrameClosingTest, ACancelledTimedExitIsPostponedAndSaysSo)
{
    editor.modified = true;
    // Cancel answers the save question, Ok the notice about the postponement that follows it.
    prompts.answers = {PromptAnswer::Cancel, PromptAnswer::Ok};
    // The moment at which the frame reads the clock is not known exactly. Taking the time before
    // and after the call gives two bounds that the end of the postponement must lie between.
    const auto before = std::chrono::system_clock::now();
    frame->OnTimedExitDue();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(prompts.asked, (std::vector<std::string>{"IDS_OSTREL_ISSAVECHANGED", "IDS_OSTREL_TIMEDEXIT_POSTPONED"}));
    const auto until = core->TimedExitPostponedUntil();
    EXPECT_GE(until, before + CMainFrame::kTimedExitPostponement);
    EXPECT_LE(until, std::chrono::system_clock::now() + CMainFrame::kTimedExitPostponement);

    // The monitor's next polls: nothing is asked, the solution stays.
    for (int poll = 0; poll < 3; ++poll)
        frame->OnTimedExitDue();
    EXPECT_EQ(prompts.asked.size(), 2u);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(editor.Count("Save"), 0);

    // The timed exit set anew in the settings page: the next due one asks again.
    core->OnNotify(NTF_TIMED_EXIT, 1, 5);
    // A default time_point, the clock's epoch, stands for no postponement.
    EXPECT_EQ(core->TimedExitPostponedUntil(), std::chrono::system_clock::time_point{});
    prompts.answers = {PromptAnswer::No};
    frame->OnTimedExitDue();
    // asked was not cleared, so the one new question takes the count from 2 to 3.
    EXPECT_EQ(prompts.asked.size(), 3u) << "only the save question, no exit question";
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(Broadcasts5(), 1);
}

TEST_F(MainFrameClosingTest, EscapeDoesNotClose)
{
    frame->reject();  // what Esc would do to a dialog: routed through the closing questions
    // The question itself is required, since a frame that simply ignored the call would stay
    // visible as well.
    EXPECT_EQ(prompts.asked, (std::vector<std::string> {"IDS_OSTREL_ISEXIT"}));
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(MainFrameClosingTest, LanguageRestartConfirmedClosesWithoutQuestionsAndStartsRestart)
{
    int restarts = 0;
    // Replaces the real launcher, so the test counts restarts and starts no second process.
    // Returning true reports success.
    frame->Launchers().SetRestartLauncher([&] {
        ++restarts;
        return true;
    });
    // Ok answers the language offer. No further answer is scripted, because a language restart
    // with an unmodified solution asks nothing else.
    prompts.answers = {PromptAnswer::Ok};
    core->OnNotify(NTF_LANGUAGE_CHANGED, 0, 0);
    EXPECT_TRUE(prompts.asked.empty()) << "the offer is queued, not run inside the notification";
    QCoreApplication::processEvents();  // the offer
    QCoreApplication::processEvents();  // the queued close
    EXPECT_EQ(prompts.asked, (std::vector<std::string> {"IDS_OSTREL_CHANGE_LANGUAGE"}));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(restarts, 1);
}

TEST_F(MainFrameClosingTest, LanguageRestartWithModifiedSolutionOffersSaveFirst)
{
    int restarts = 0;
    frame->Launchers().SetRestartLauncher([&] {
        ++restarts;
        return true;
    });
    editor.modified = true;
    // Ok accepts the language change, Cancel then refuses at the save question.
    prompts.answers = {PromptAnswer::Ok, PromptAnswer::Cancel};
    frame->OnLanguageChanged();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.asked, (std::vector<std::string> {"IDS_OSTREL_CHANGE_LANGUAGE", "IDS_OSTREL_ISSAVECHANGED"}));
    EXPECT_TRUE(frame->isVisible()) << "Cancel at the save question keeps the player";
    EXPECT_EQ(restarts, 0) << "and no second player is started";

    // A later close is the user's own again: it asks whether to exit.
    editor.modified = false;
    // If the cancelled restart left its close reason behind, this close would skip the exit
    // question and launch a restart.
    prompts.answers = {PromptAnswer::No};
    prompts.asked.clear();
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(prompts.asked, (std::vector<std::string> {"IDS_OSTREL_ISEXIT"}));
    EXPECT_EQ(restarts, 0);
}

TEST_F(MainFrameClosingTest, LanguageRestartCancelledResetsThePendingLanguage)
{
    prompts.answers = {PromptAnswer::Cancel};
    frame->OnLanguageChanged();
    QCoreApplication::processEvents();
    // Here the offer itself is refused, so the chosen language is taken back and no close is
    // tried.
    EXPECT_EQ(language.resets, 1);
    EXPECT_TRUE(frame->isVisible());
}

}  // namespace
