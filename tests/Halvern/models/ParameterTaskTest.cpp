// Parameter changes on the worker thread against the simulated cards: the gamma
// change verified by read-back (a card that keeps giving back other values is
// rewritten a bounded number of times and reported), the operator's questions
// asked without the device lock, brightness, offsets and the start-up values task.

#include "LinkFixture.h"
#include "MemorySettingsStore.h"

#include "Halvern/link/LinkOperationState.h"
#include "Halvern/models/ParameterTaskRunner.h"
#include "Halvern/models/ReceiverColumnSelection.h"
#include "Halvern/startup/SenderStartup.h"
#include "platform/LedCardFirmware.h"

#include <gtest/gtest.h>

#include <deque>
#include <mutex>
#include <thread>

namespace {

using Bytes = std::vector<uint8_t>;

// Plays the operator. Answers are taken from the queue in order, and everything the runner shows
// is recorded. The lists are filled under m_mutex because calls may come from the worker thread;
// the tests read them only after Run or Wait has returned.
class ScriptedPrompt final : public IOperatorPrompt {
public:
    ScriptedPrompt(std::recursive_mutex& deviceLock, const std::atomic<bool>& busy) : m_deviceLock(deviceLock), m_busy(busy) {}

    void ShowText(const std::wstring& text, uint32_t) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        texts.push_back(text);
    }
    void ShowMessage(const std::wstring& text, const std::wstring& title) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        messages.push_back(title + L": " + text);
    }
    Answer Ask(const std::wstring& text, const std::wstring&, Buttons) override
    {
        // Another thread (the GUI) must be able to take the device lock now.
        bool free = false;
        // The probe needs a thread of its own. The device lock is recursive, so try_lock on the
        // asking thread would succeed even while that thread holds it.
        std::thread gui([&] {
            free = m_deviceLock.try_lock();
            // A lock that was taken is released on the same thread, as the mutex requires, so the
            // probe leaves the device lock as it found it.
            if (free)
                m_deviceLock.unlock();
        });
        gui.join();
        std::lock_guard<std::mutex> lock(m_mutex);
        questions.push_back(text);
        // Both flags start true and are only ever and-ed, so one badly timed question keeps them
        // false for the rest of the test. They also stay true if nothing is asked, so the tests
        // check the questions as well.
        askedWithLockFree = askedWithLockFree && free;
        askedWhileBusy = askedWhileBusy && m_busy.load();
        // Running out of answers means Cancel, so a task that keeps offering Retry ends instead of
        // looping forever.
        if (answers.empty())
            return Answer::Cancel;
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Finished(int result) override { finished = result; }

    std::deque<Answer> answers;
    std::vector<std::wstring> texts;
    std::vector<std::wstring> messages;
    std::vector<std::wstring> questions;
    bool askedWithLockFree = true;
    bool askedWhileBusy = true;  // the detection cycle steps aside meanwhile
    // -1 is neither result the tests expect, so a task that never reports its end cannot pass for
    // one that returned 0 or 1.
    std::atomic<int> finished{-1};

private:
    std::recursive_mutex& m_deviceLock;
    const std::atomic<bool>& m_busy;
    std::mutex m_mutex;
};

}  // namespace

// Adds two groups of box records to the link fixture, one screen each, and builds the runner over
// them. The group index serves as the port and receiverIndex as the card's place on it, which is
// how Card(port, index) finds the matching simulated card.
class ParameterTaskTest : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        auto& groups = core->LogicScreenGroups();
        groups.resize(2);
        // Three boxes on port 0 and two on port 1. Loop bounds and texts such as "P1 RQX1" in the
        // tests below depend on these counts.
        const int counts[2] = {3, 2};
        for (size_t g = 0; g < 2; ++g) {
            auto screen = std::make_unique<LogicScreenRecord>();
            screen->boxOrder = 1;
            for (int i = 0; i < counts[g]; ++i) {
                LogicScreenBoxRecord box;
                // Numbering restarts at 0 in each group, so an index names a card only together
                // with its port.
                box.receiverIndex = static_cast<uint16_t>(i);
                screen->boxes.push_back(box);
            }
            groups[g].screens.push_back(std::move(screen));
        }
        state.runMode = 1;
        prompt = std::make_unique<ScriptedPrompt>(core->DeviceLock(), core->BusyFlag());
        startup = std::make_unique<SenderStartup>(*core, state, settings);
        // Built last, because its constructor takes objects that belong to startup and the prompt.
        runner = std::make_unique<ParameterTaskRunner>(*core, state, startup->TableSync(), startup->Tables(),
                                                       startup->OffsetWriter(), settings, *prompt, *clock);
    }
    void TearDown() override
    {
        // The runner works on core and the clock, so it goes before the base fixture is torn down.
        runner.reset();
        LinkFixture::TearDown();
    }

    static GammaTask AllCardsGamma()
    {
        GammaTask task;
        // The expectations run inside the lookup itself, so each call the runner makes is checked,
        // not just the codes it ends up writing.
        task.lookup = [](uint16_t screenParam, uint16_t listNumber) {
            EXPECT_EQ(screenParam, 16) << "a screen without parameter looks up with 16";
            EXPECT_EQ(listNumber, 1) << "a card of no version 2 takes list 1's codes";
            return std::array<uint8_t, 3>{10, 20, 30};
        };
        task.selection.allCards = true;
        return task;
    }

    sim::SimulatedReceiverCard& Card(int port, int index) { return *card->Port(port).Card(index); }

    // Compares whole strings. A text that merely contains the wanted one does not count.
    bool Contains(const std::vector<std::wstring>& list, const std::wstring& text) const
    {
        return std::find(list.begin(), list.end(), text) != list.end();
    }

    LinkOperationState state;
    MemorySettings settings;
    std::unique_ptr<ScriptedPrompt> prompt;
    std::unique_ptr<SenderStartup> startup;
    std::unique_ptr<ParameterTaskRunner> runner;
};

TEST_F(ParameterTaskTest, GammaChangeIsVerifiedByReadBack)
{
    prompt->answers = {IOperatorPrompt::Answer::Yes};
    EXPECT_EQ(runner->Run(AllCardsGamma()), 1);
    EXPECT_EQ(prompt->finished, 1);
    EXPECT_FALSE(core->BusyFlag());
    // After the leading byte the codes lie in reverse order, 30, 20, 10. The register below holds
    // the same order in hex: 0x1E, 0x14, 0x0A.
    const Bytes word = {0x80, 30, 20, 10};
    for (auto [port, count] : {std::pair{0, 3}, std::pair{1, 2}}) {
        for (int i = 0; i < count; ++i) {
            sim::SimulatedReceiverCard& c = Card(port, i);
            EXPECT_EQ(c.Register32(ledcard::kRegisterPage), 0xFF1E140Au) << port << "/" << i;
            EXPECT_EQ(c.Sdram().Read(0x220000, 4), word);
            EXPECT_EQ(c.Flash().Read(0x220000, 4), word) << "stored in flash sector 0x220";
            EXPECT_EQ(c.MirrorLoads(), 1) << "loaded back once for the check";
            EXPECT_TRUE(c.IsSdramWriteProtected()) << "protection restored";
        }
    }
    // Comparing the whole list also proves that no card led to a timeout question.
    EXPECT_EQ(prompt->questions, (std::vector<std::wstring>{L"Result:  Checkout?"}));
    EXPECT_TRUE(prompt->askedWithLockFree);
    EXPECT_TRUE(Contains(prompt->messages, L"Prompt: Result: Successful"));
    EXPECT_TRUE(Contains(prompt->texts, L"[Checking] P1 RQX1"));
    // The box record is updated along with the card, but keeps the codes in lookup order, 10, 20,
    // 30.
    EXPECT_EQ(core->LogicScreenGroups()[1].screens[0]->boxes.back().storedCardData.gamma,
              (std::array<uint8_t, 3>{10, 20, 30}));
}

TEST_F(ParameterTaskTest, AMismatchIsRewrittenAndACardThatKeepsDifferingIsReported)
{
    Card(0, 1).FailFlashStores(1);    // the first store is wrong, the rewrite holds
    Card(1, 0).FailFlashStores(100);  // every store is wrong
    prompt->answers = {IOperatorPrompt::Answer::Yes};
    EXPECT_EQ(runner->Run(AllCardsGamma()), 0) << "a card that failed the check is not reported as done";
    // The first store plus one rewrite makes two copies.
    EXPECT_EQ(Card(0, 1).MirrorCopies(), 2) << "one rewrite";
    EXPECT_EQ(Card(0, 1).Flash().Read(0x220000, 4), (Bytes{0x80, 30, 20, 10}));
    EXPECT_EQ(Card(1, 0).MirrorCopies(), 1 + GammaVerifiedUpdate::kMaxRewrites) << "rewrites are bounded";
    EXPECT_TRUE(Contains(prompt->texts, L"[Re Update sdram value] P0 RQX1"));
    EXPECT_TRUE(Contains(prompt->texts, L"[Re Update flash value] P1 RQX0"));
    // Only the card on port 1 counts as failed. The one on port 0 was put right by its rewrite and
    // is left out.
    EXPECT_TRUE(Contains(prompt->messages, L"Prompt: Result: Failed count: 1"));
    EXPECT_EQ(prompt->finished, 0);
}

TEST_F(ParameterTaskTest, NoAtCheckoutWritesEverythingAndReadsNothing)
{
    // No skips the check but not the writing, so the run still returns 1 with no card read.
    prompt->answers = {IOperatorPrompt::Answer::No};
    EXPECT_EQ(runner->Run(AllCardsGamma()), 1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Card(0, i).Sdram().Read(0x220000, 4), (Bytes{0x80, 30, 20, 10}));
        EXPECT_EQ(Card(0, i).ReadsAnswered(), 0);
        EXPECT_EQ(Card(0, i).MirrorLoads(), 0);
    }
}

TEST_F(ParameterTaskTest, ACardThatDoesNotAnswerAsksForRetryAndCountsAsFailedOnCancel)
{
    Card(0, 2).SetPresent(false);
    // Yes starts the check, Retry polls the silent card once more, and Cancel gives it up. That
    // makes two timeout questions, one after each poll.
    prompt->answers = {IOperatorPrompt::Answer::Yes, IOperatorPrompt::Answer::Retry, IOperatorPrompt::Answer::Cancel};
    EXPECT_EQ(runner->Run(AllCardsGamma()), 0);
    EXPECT_EQ(prompt->questions, (std::vector<std::wstring>{L"Result:  Checkout?", L"[P0 RQX2] Data timeout!",
                                                            L"[P0 RQX2] Data timeout!"}));
    EXPECT_TRUE(prompt->askedWithLockFree);
    EXPECT_TRUE(Contains(prompt->messages, L"Prompt: Result: Failed count: 1"));
    // The poll of the silent card ended at its bound on the simulated clock.
    EXPECT_GE(clock->sleeps, 2 * GammaVerifiedUpdate::kPollLimitMs / GammaVerifiedUpdate::kPollStepMs / 2);
}

TEST_F(ParameterTaskTest, SelectedBrightnessGoesToTheCardsAndTheirFlash)
{
    BrightnessTask task;
    task.codes = {100, 110, 120};
    // Only receiver 1 on port 0 is selected, and allCards is not set here.
    task.selection.indexes[0] = {1};
    state.gridScope = 0;
    EXPECT_EQ(runner->Run(task), 1);
    // 100, 110, 120 are 0x64, 0x6E, 0x78. Unlike gamma, the register holds brightness in the given
    // order, while the flash word below is reversed.
    EXPECT_EQ(Card(0, 1).Register32(ledcard::kRegisterBrightness), 0xFF646E78u);
    EXPECT_EQ(Card(0, 1).Flash().Read(0x222000, 4), (Bytes{0x80, 120, 110, 100}));
    EXPECT_EQ(Card(0, 0).WritesReceived(), 0) << "not selected";
    EXPECT_EQ(Card(1, 1).WritesReceived(), 0) << "other port";
    EXPECT_TRUE(Contains(prompt->texts, L"IDS_MCBMAN_SYSTEM_LUMCONFIGED"));
}

TEST_F(ParameterTaskTest, OffsetsTaskWritesSettingsAndOnlyAChangeToTheCard)
{
    // Bytes 1 to 6, two digits each, form the settings section name 010203040506. The first and
    // last bytes do not appear in it.
    core->DialogState().deviceKey = {0, 1, 2, 3, 4, 5, 6, 0};
    // Taken before the first run, so that the later comparison shows whether that run wrote
    // anything to the card.
    const int writes = card->ServiceCount(ledcard::kServiceWriteMemory);
    OffsetTask same;
    same.apply = true;
    EXPECT_EQ(runner->Run(same), 0) << "nothing changed: the failure text";
    EXPECT_EQ(settings.values.at(L"TQX_010203040506_offset/Row_Offset"), L"0") << "the settings are still written";
    EXPECT_EQ(card->ServiceCount(ledcard::kServiceWriteMemory), writes);
    EXPECT_TRUE(Contains(prompt->texts, L"IDS_MCBMAN_SYSTEM_CONFIGEDFALIED"));

    OffsetTask moved = same;
    moved.p0x = 12;
    moved.row = -4;
    EXPECT_EQ(runner->Run(moved), 1);
    EXPECT_EQ(settings.values.at(L"TQX_010203040506_offset/P0_X_Offset"), L"12");
    EXPECT_EQ(settings.values.at(L"TQX_010203040506_offset/Row_Offset"), L"-4");
    // Values are 16 bits, high byte first. Row -4 becomes FF FC in two's complement, and P0 X 12
    // becomes 00 0C at the end.
    EXPECT_EQ(card->Memory().Read(0xA70800, 8), (Bytes{0x00, 0x40, 0xFF, 0xFC, 0x00, 0x00, 0x00, 0x0C}));
}

TEST_F(ParameterTaskTest, StartupValuesTaskReportsItsRealResult)
{
    for (bool outcome : {true, false}) {
        StartupValuesTask task;
        // The task's own function decides the outcome: true gives 1 and false gives 0, both as the
        // return value and in Finished.
        task.save = [outcome] { return outcome; };
        EXPECT_EQ(runner->Run(task), outcome ? 1 : 0);
        EXPECT_EQ(prompt->finished, outcome ? 1 : 0);
    }
}

TEST_F(ParameterTaskTest, ANewTaskWaitsForTheOneStillRunning)
{
    // One No for each of the two tasks.
    prompt->answers = {IOperatorPrompt::Answer::No, IOperatorPrompt::Answer::No};
    runner->Start(AllCardsGamma());
    runner->Start(AllCardsGamma());  // waits for the first
    // Returns the result of the second task, since the second Start already waited for the first
    // to end.
    EXPECT_EQ(runner->Wait(), 1);
    EXPECT_EQ(prompt->questions.size(), 2u);
    // The busy flag stays set while a question is open, although the device lock is free then.
    EXPECT_TRUE(prompt->askedWhileBusy);
    EXPECT_FALSE(core->BusyFlag());
    EXPECT_EQ(prompt->finished, 1);
}

TEST(ReceiverColumnSelectionTest, OnlyOneColumnBelowTheHeaderCounts)
{
    const int column = ReceiverColumnSelection::ValueColumn(1);
    ASSERT_EQ(column, 13);
    // Cells are row, column and value. The value carries the port in its upper 16 bits and the
    // receiver index below: 4 is receiver 4 on port 0, 0x10002 is receiver 2 on port 1.
    const auto ok = ReceiverColumnSelection::Select({{1, 13, 4}, {2, 13, 0x10002}}, column);
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->indexes[0], (std::vector<uint16_t>{4}));
    EXPECT_EQ(ok->indexes[1], (std::vector<uint16_t>{2}));
    EXPECT_FALSE(ReceiverColumnSelection::Select({{1, 13, 4}, {1, 14, 4}}, column)) << "two columns";
    EXPECT_FALSE(ReceiverColumnSelection::Select({{0, 13, 0}}, column)) << "the header row";
    EXPECT_FALSE(ReceiverColumnSelection::Select({{1, 1, 4}}, column)) << "not the gamma column in run mode";
    // The same cell as above is accepted here, so its refusal came from the expected column and
    // not from the cell.
    EXPECT_TRUE(ReceiverColumnSelection::Select({{1, 1, 4}}, ReceiverColumnSelection::ValueColumn(0)));
    EXPECT_FALSE(ReceiverColumnSelection::Select({}, column));
}
