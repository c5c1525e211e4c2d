// The detection loop: pacing on the injected clock, the order of its steps in each
// branch (through a call log), the stop tests, the port target flags read under
// the device lock, the status revert, and the whole loop over the real link modes
// finding a card removed mid-chain, and the fair hand-over of the device to a
// cycle that a polling client would otherwise keep out.

#include "DetectFixture.h"

#include "Halvern/detect/DetectionLoop.h"
#include "Halvern/detect/IDetectionSteps.h"
#include "Halvern/detect/LinkModeSteps.h"
#include "Halvern/link/DeviceTransaction.h"
#include "Halvern/models/SystemStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <condition_variable>
#include <thread>

namespace {

class RecordingSteps final : public IDetectionSteps {
public:
    explicit RecordingSteps(MCBLinkCore& core) : m_core(core) {}
    void ParseManageMCBoardData() override { Note("board"); }
    void PatrolPowerCard() override { Note("power"); }
    void ReadEnvironmentMonitor() override { Note("environment"); }
    void KeepAlive() override { Note("keepalive"); }
    void ScanReceiverCards() override { Note("scan"); }
    void VerifyBoxTemplates() override { Note("verify"); }
    void CheckGammaMode() override { Note("gamma"); }
    void AssignAddressesAndLink() override { Note("link"); }
    void CheckBoxTemplateMode() override { Note("template"); }
    void CheckCrcMode() override { Note("crc"); }
    void SyncParameterBlock() override { Note("parameters"); }
    void SyncMemoryDataBlocks() override { Note("memory"); }

    std::string log;
    bool lockHeldThroughout = true;
    std::function<void(const std::string&)> onStep;

private:
    void Note(const char* step)
    {
        // Held by this thread: another thread cannot take it.
        bool free = false;
        std::thread([&] {
            std::unique_lock<std::recursive_mutex> probe(m_core.DeviceLock(), std::try_to_lock);
            free = probe.owns_lock();
        }).join();
        lockHeldThroughout = lockHeldThroughout && !free;
        log += log.empty() ? step : std::string(" ") + step;
        if (onStep)
            onStep(step);
    }
    MCBLinkCore& m_core;
};

}  // namespace

class DetectionLoopTest : public DetectFixture {
protected:
    void SetUp() override
    {
        DetectFixture::SetUp();
        steps = std::make_unique<RecordingSteps>(*core);
        loop = std::make_unique<DetectionLoop>(*clock, state, *steps);
        state.driverLoaded = true;
        state.boardInitOk = true;
        state.runMode = 1;
    }
    std::function<bool()> Never() const
    {
        return [] { return false; };
    }
    std::unique_ptr<RecordingSteps> steps;
    std::unique_ptr<DetectionLoop> loop;
};

TEST_F(DetectionLoopTest, MissingDeviceEndsTheLoopAtOnce)
{
    core->DetachDevice();
    loop->Run(*core, Never());
    EXPECT_TRUE(loop->Ended());
    EXPECT_TRUE(steps->log.empty());
}

TEST_F(DetectionLoopTest, BranchesRunTheirStepsInOrderUnderTheDeviceLock)
{
    struct Case {
        const char* name;
        bool started;
        bool paused;
        int runMode;
        int deviceType;
        const char* log;
    };
    const Case cases[] = {
        {"not started", false, false, 1, 2, "board power environment keepalive"},
        {"paused", true, true, 1, 2, "board power environment keepalive"},
        {"run mode type 2", true, false, 1, 2,
         "parameters verify gamma power environment link board template power environment crc memory"},
        {"run mode type 1", true, false, 1, 1, "verify gamma power environment link board template power environment crc"},
        {"scan mode", true, false, 0, 2, "scan board power environment"},
    };
    for (const Case& c : cases) {
        Start({4, 3}, c.deviceType);
        steps = std::make_unique<RecordingSteps>(*core);
        loop = std::make_unique<DetectionLoop>(*clock, state, *steps);
        loop->driverStarted = c.started;
        loop->detectPaused = c.paused;
        state.runMode = c.runMode;
        EXPECT_TRUE(loop->RunCycle(*core, Never())) << c.name;
        EXPECT_EQ(steps->log, c.log) << c.name;
        EXPECT_TRUE(steps->lockHeldThroughout) << c.name;
    }
}

TEST_F(DetectionLoopTest, StoppingFlagOrUnreadyBoardSkipsTheCycle)
{
    loop->driverStarted = true;
    core->BusyFlag() = true;
    loop->RunCycle(*core, Never());
    EXPECT_TRUE(steps->log.empty()) << "stopping";
    core->BusyFlag() = false;
    state.boardInitOk = false;
    loop->RunCycle(*core, Never());
    EXPECT_TRUE(steps->log.empty()) << "board not initialised";
    std::unique_lock<std::recursive_mutex> probe(core->DeviceLock(), std::try_to_lock);
    EXPECT_TRUE(probe.owns_lock()) << "the lock is given back";
}

TEST_F(DetectionLoopTest, StopInTheThirdGroupEndsAtTheNextStopTestWithTheLockReleased)
{
    loop->driverStarted = true;
    bool stop = false;
    steps->onStep = [&](const std::string& step) {
        if (step == "link")
            stop = true;
    };
    loop->Run(*core, [&] { return stop; });
    EXPECT_TRUE(loop->Ended());
    EXPECT_EQ(steps->log, "parameters verify gamma power environment link");
    std::unique_lock<std::recursive_mutex> probe(core->DeviceLock(), std::try_to_lock);
    EXPECT_TRUE(probe.owns_lock());
}

TEST_F(DetectionLoopTest, OneIdleCycleLastsTenWaitsOfTenMilliseconds)
{
    int checks = 0;
    const int64_t before = bus->Clock().NowMs();
    loop->Run(*core, [&] { return ++checks > 10; });
    EXPECT_EQ(bus->Clock().NowMs() - before, 100) << "ten 10 ms waits with a stop test before each";
    EXPECT_EQ(steps->log, "board power environment keepalive") << "one idle cycle, then the stop is seen";
}

namespace {

// The loop's clock: at every wait another thread (a panel command) tries the device
// lock, and a wait while a run-mode cycle is still open is counted.
class ProbingClock final : public ILinkClock {
public:
    ProbingClock(ILinkClock& inner, MCBLinkCore& core) : m_inner(inner), m_core(core) {}
    int64_t Counter() const override { return m_inner.Counter(); }
    int64_t Frequency() const override { return m_inner.Frequency(); }
    void SleepMs(int ms) override
    {
        bool free = false;
        std::thread([&] {
            std::unique_lock<std::recursive_mutex> probe(m_core.DeviceLock(), std::try_to_lock);
            free = probe.owns_lock();
        }).join();
        ++waits;
        freeWaits += free ? 1 : 0;
        waitsInsideCycle += cycleOpen ? 1 : 0;
        m_inner.SleepMs(ms);
    }

    int waits = 0;
    int freeWaits = 0;
    int waitsInsideCycle = 0;
    bool cycleOpen = false;

private:
    ILinkClock& m_inner;
    MCBLinkCore& m_core;
};

}  // namespace

TEST_F(DetectionLoopTest, PanelCommandWaitsAtMostForTheCycleThatHoldsTheLock)
{
    // The lock is held only while a cycle does its work: it is never kept across a
    // wait, and all ten waits between two cycles leave it to whoever asks.
    ProbingClock probing(*clock, *core);
    DetectionLoop paced(probing, state, *steps);
    paced.driverStarted = true;
    int cycles = 0;
    steps->onStep = [&](const std::string& step) {
        if (step == "parameters")
            probing.cycleOpen = true;
        if (step == "memory") {
            probing.cycleOpen = false;
            ++cycles;
        }
    };
    paced.Run(*core, [&] { return cycles == 3 && probing.waits == 30; });
    EXPECT_EQ(cycles, 3);
    EXPECT_EQ(probing.waits, 30);
    EXPECT_EQ(probing.freeWaits, 30) << "every wait between cycles leaves the lock free";
    EXPECT_EQ(probing.waitsInsideCycle, 0) << "no wait while the cycle holds the lock";
    EXPECT_TRUE(steps->lockHeldThroughout);
}

TEST_F(DetectionLoopTest, PortTargetFlagsAreReadUntilBothReadsSucceed)
{
    card->SetPortTargetFlag(0, 0);
    card->SetPortTargetFlag(1, 1);
    // The second read (port 1) fails in the first cycle.
    faults->FailHeaders(ledcard::kServiceReadMemory, ledcard::kDirectionRead, 1, 1);
    loop->RunCycle(*core, Never());
    EXPECT_FALSE(loop->PortTargetFlagsRead());
    EXPECT_EQ(core->Addressing().portTargetFlag[0], 0) << "bit 15 set: value 0";
    EXPECT_EQ(core->Addressing().portTargetFlag[1], 0) << "not read yet";
    loop->RunCycle(*core, Never());
    EXPECT_TRUE(loop->PortTargetFlagsRead());
    EXPECT_EQ(core->Addressing().portTargetFlag[1], 1);
    const int reads = card->ServiceCount(ledcard::kServiceReadMemory);
    loop->RunCycle(*core, Never());
    EXPECT_EQ(card->ServiceCount(ledcard::kServiceReadMemory), reads) << "no more reads once both are known";
}

TEST_F(DetectionLoopTest, TemporaryStatusReturnsToDetectingOnTheSixthFullLinkCycle)
{
    SystemStatus::ResetHoldCounterForTest();
    std::vector<std::wstring> shown;
    SystemStatus status([&](const std::wstring& text) { shown.push_back(text); });
    DetectionLoop withStatus(*clock, state, *steps, [&status] {
        if (status.Current() != 0)
            status.SetSystemStatus(0);
    });
    withStatus.driverStarted = true;
    status.SetSystemStatus(4);
    shown.clear();
    for (int cycle = 1; cycle <= 5; ++cycle) {
        withStatus.RunCycle(*core, Never());
        EXPECT_EQ(status.Current(), 4) << "cycle " << cycle;
    }
    withStatus.RunCycle(*core, Never());
    EXPECT_EQ(status.Current(), 0);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(DetectionLoopTest, RealLinkModesFindACardRemovedMidChainWithinTwoCycles)
{
    LinkModeSteps real(*context);
    DetectionLoop detection(*clock, state, real);
    detection.driverStarted = true;
    detection.RunCycle(*core, Never());
    for (int port = 0; port < 2; ++port)
        for (int i = 0; i < card->Port(port).CardCount(); ++i)
            EXPECT_EQ(Box(port, i).link.connected, 1) << "P" << port << " card " << i;
    Card(0, 2).SetPresent(false);
    int cycles = 0;
    while (Box(0, 2).link.connected == 1 && cycles < 2) {
        detection.RunCycle(*core, Never());
        ++cycles;
    }
    EXPECT_EQ(Box(0, 2).link.connected, 0);
    EXPECT_LE(cycles, 2);
    EXPECT_EQ(Box(0, 3).link.connected, 1) << "the card behind it stays linked";
}


TEST_F(DetectionLoopTest, PollingClientCannotKeepTheCycleOut)
{
    // A client that takes the device again at once after every transaction, as a
    // pipe client polling without pause does. Each transaction lasts until the
    // cycle has found the device taken; the client's next transaction must then
    // wait until that cycle has run.
    loop->driverStarted = true;
    std::mutex orderLock;
    std::string order;
    auto note = [&](char event) {
        std::lock_guard<std::mutex> lock(orderLock);
        order += event;
    };
    steps->onStep = [&](const std::string& step) {
        if (step == "memory")
            note('Y');  // the last step of a full cycle
    };
    constexpr int kTransactions = 30;
    std::atomic<bool> clientDone{false};
    std::atomic<bool> timedOut{false};
    std::thread client([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int i = 0; i < kTransactions && !timedOut; ++i) {
            core->Turns().WaitForCycleTurn();
            // Counted before the transaction: a cycle that finds the device taken while
            // the client waits for the lock asks once and then waits for the lock itself.
            const int asked = core->Turns().Requests();
            DeviceTransaction transaction(*core);
            note('C');
            while (core->Turns().Requests() == asked) {
                if (std::chrono::steady_clock::now() > deadline) {
                    timedOut = true;
                    break;
                }
                std::this_thread::yield();
            }
        }
        clientDone = true;
    });
    loop->Run(*core, [&] { return clientDone.load(); });
    client.join();
    ASSERT_FALSE(timedOut);
    EXPECT_EQ(std::count(order.begin(), order.end(), 'C'), kTransactions);
    EXPECT_EQ(order.find("CC"), std::string::npos) << "a cycle between any two transactions: " << order;
    EXPECT_GE(std::count(order.begin(), order.end(), 'Y'), kTransactions - 1);
    EXPECT_FALSE(core->Turns().CycleTurnOwed());
}

// A display switch's start leaves the busy flag set until its end clears it; a
// transaction (a walking point) that came meanwhile and waited for the device lock
// the end held must not set the flag again when it ends: nobody would clear it, and
// the detection cycle would step aside for good.
TEST_F(DetectionLoopTest, ATransactionThatWaitedForTheLockLeavesTheFlagAsItsHolderLeftIt)
{
    core->BusyFlag() = true;  // the display switch is on
    std::mutex signalLock;
    std::condition_variable signal;
    bool starting = false;
    std::atomic<bool> inside{false};
    std::thread walkingPoint;
    {
        std::lock_guard<std::recursive_mutex> end(core->DeviceLock());  // the end call runs
        walkingPoint = std::thread([&] {
            {
                std::lock_guard<std::mutex> lock(signalLock);
                starting = true;
            }
            signal.notify_one();
            DeviceTransaction transaction(*core);  // waits for the lock the end holds
            inside = true;
        });
        std::unique_lock<std::mutex> lock(signalLock);
        ASSERT_TRUE(signal.wait_for(lock, std::chrono::seconds(10), [&] { return starting; }));
        EXPECT_FALSE(inside) << "the transaction holds the device lock";
        core->BusyFlag() = false;  // the end lets the detection cycle go on
    }
    walkingPoint.join();
    EXPECT_TRUE(inside);
    EXPECT_FALSE(core->BusyFlag().load()) << "the flag as the end left it, not as it was before the end";
}

TEST_F(DetectionLoopTest, ClientsHeldBackForACycleGoOnWhenTheLoopEnds)
{
    core->BusyFlag() = true;  // a transaction outlasts the loop
    loop->Run(*core, [&] { return loop->Cycles() == 1; });
    EXPECT_EQ(core->Turns().Requests(), 1) << "the cycle found the device taken";
    EXPECT_FALSE(core->Turns().CycleTurnOwed()) << "no cycle comes after the loop";
    core->Turns().WaitForCycleTurn();  // returns at once
    core->BusyFlag() = false;
}
