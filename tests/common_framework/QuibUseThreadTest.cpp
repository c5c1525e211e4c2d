// The worker-thread template, its guards and the thread layer under it.
#include "FakePlugins.h"

#include "common/QuibUseThread.h"
#include "support/InProcessHost.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// A gate a callback waits at until the test opens it.
class Gate {
public:
    void Open()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_changed.notify_all();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_open; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

struct Job {
    int param = 0;
};

class Worker {
public:
    using Thread = CQuibUseThread<Worker, Job*>;

    void Blocking(Job* job)
    {
        lastParam = job ? job->param : -1;
        ++runs;
        gate.Wait();
        finished = true;
    }
    void Counting(Job* job)
    {
        lastParam = job ? job->param : -1;
        stopSeenAtStart = thread && thread->IsStopRequested();
        ++runs;
    }
    void Throwing(Job*)
    {
        ++runs;
        throw std::runtime_error("callback failure");
    }
    void PollingTheFlag(Job*)
    {
        ++runs;
        while (!thread->IsStopRequested())
            std::this_thread::yield();
        sawStop = true;
    }

    Gate gate;
    Thread* thread = nullptr;
    std::atomic<int> runs{0};
    std::atomic<int> lastParam{0};
    std::atomic<bool> finished{false};
    std::atomic<bool> stopSeenAtStart{true};
    std::atomic<bool> sawStop{false};
};

class VoidWorker {
public:
    void Run() { ++runs; }
    std::atomic<int> runs{0};
};

// A clock that only the poll pauses advance: every pause is 50 ms of fake time.
struct FakeStopClock {
    std::atomic<int64_t> milliseconds{0};
    std::atomic<int> nowCalls{0};
    std::atomic<int> sleeps{0};
    // When set, a pause also gives the worker real time until this turns true (at
    // most two seconds), so that a loaded machine cannot run the fake clock out
    // before the worker has even been scheduled.
    const std::atomic<bool>* workerDone = nullptr;

    ThreadStopTiming Timing()
    {
        return ThreadStopTiming {[this] {
                                     ++nowCalls;
                                     return static_cast<int64_t>(milliseconds.load() / 1000);
                                 },
                                 [this](std::chrono::milliseconds pause) {
                                     ++sleeps;
                                     milliseconds += pause.count();
                                     for (int i = 0; workerDone && !*workerDone && i < 2000; ++i)
                                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                     std::this_thread::yield();
                                 }};
    }
};

// Waits, without a time limit, until the thread's body has returned.
template <typename T>
void WaitForEnd(T& thread)
{
    while (thread.IsRunning())
        std::this_thread::yield();
}

TEST(QuibUseThreadTest, StartWhileRunningChangesNothing)
{
    Worker first, second;
    Job jobA {11}, jobB {22};
    Worker::Thread thread;
    ASSERT_EQ(thread.Start(&first, &Worker::Blocking, &jobA), 0);
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_EQ(thread.Start(&second, &Worker::Counting, &jobB), -5);
    EXPECT_EQ(thread.StartWith(&second, &Worker::Counting, &jobB), -5);
    EXPECT_EQ(thread.StartAgain(&jobB), -5);
    EXPECT_EQ(thread.Start(), -5);
    EXPECT_EQ(thread.GetOwner(), &first);
    EXPECT_EQ(thread.GetCallback(), &Worker::Blocking);
    EXPECT_EQ(thread.GetParam(), &jobA);
    first.gate.Open();
    WaitForEnd(thread);
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(first.lastParam, 11);
    EXPECT_EQ(second.runs, 0);
}

TEST(QuibUseThreadTest, StartCodesWithoutOwnerOrCallback)
{
    Worker worker;
    Worker::Thread empty;
    EXPECT_EQ(empty.Start(), -1);
    EXPECT_EQ(empty.StartAgain(nullptr), -1);
    Worker::Thread noCallback(&worker, nullptr, nullptr);
    EXPECT_EQ(noCallback.Start(), -1);
    EXPECT_FALSE(noCallback.IsRunning());
    EXPECT_EQ(worker.runs, 0);
}

TEST(QuibUseThreadTest, StopOfNeverStartedThreadReturnsAtOnce)
{
    FakeStopClock clock;
    Worker worker;
    Worker::Thread thread(&worker, &Worker::Counting, nullptr);
    thread.SetStopTimingForTest(clock.Timing());
    thread.Stop();
    EXPECT_TRUE(thread.IsStopRequested());
    EXPECT_EQ(clock.nowCalls, 0) << "no wait for a thread that does not run";
    EXPECT_EQ(clock.sleeps, 0);

    // The body clears the flag before the callback runs.
    worker.thread = &thread;
    ASSERT_EQ(thread.Start(), 0);
    WaitForEnd(thread);
    EXPECT_FALSE(worker.stopSeenAtStart);
}

TEST(QuibUseThreadTest, StopWaitsForACallbackThatHonoursTheFlag)
{
    FakeStopClock clock;
    Worker worker;
    clock.workerDone = &worker.sawStop;
    Worker::Thread thread(&worker, &Worker::PollingTheFlag, nullptr);
    worker.thread = &thread;
    thread.SetStopTimingForTest(clock.Timing());
    ASSERT_EQ(thread.Start(), 0);
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_LT(clock.milliseconds, 5000) << "the thread ended before the limit";
}

TEST(QuibUseThreadTest, StopGivesUpAfterFiveWholeSecondsOfTheClock)
{
    InProcessHost host;
    FakeServices services;
    FakePlugin tracePlugin(CLSID_TRACE);
    tracePlugin.Serve(IID_TRACE, PartOf<IQuibTraceInterface>(services));
    host.Register(&tracePlugin);
    ResetSupportCachesForTest();
    SetPluginHost(&host);

    FakeStopClock clock;
    clock.milliseconds = 700;  // the wait counts whole seconds from where the clock stands
    Worker worker;
    Job job {5};
    Worker::Thread thread;
    thread.SetStopTimingForTest(clock.Timing());
    ASSERT_EQ(thread.Start(&worker, &Worker::Blocking, &job), 0);
    thread.Stop();  // the callback ignores the flag

    // From 0.7 s the whole-second clock first reads 5 more at 5.0 s: 4.3 s of
    // pauses, 86 of 50 ms.
    EXPECT_EQ(clock.sleeps, 86);
    EXPECT_TRUE(thread.IsRunning()) << "the thread is left running, not killed";
    EXPECT_EQ(thread.Start(), -5) << "an abandoned thread is never run twice side by side";
    ASSERT_EQ(services.traces.size(), 1u);
    EXPECT_NE(services.traces[0].text.find("left to end by itself"), std::string::npos);

    // Once the callback returns the object is usable again.
    worker.gate.Open();
    WaitForEnd(thread);
    EXPECT_TRUE(worker.finished);
    EXPECT_EQ(thread.Start(), 0);
    WaitForEnd(thread);
    EXPECT_EQ(worker.runs, 2);

    SetPluginHost(nullptr);
    ResetSupportCachesForTest();
}

TEST(QuibUseThreadTest, ObjectMayBeDestroyedWhileItsAbandonedThreadRuns)
{
    FakeStopClock clock;
    Worker worker;
    auto thread = std::make_unique<Worker::Thread>(&worker, &Worker::Blocking, nullptr);
    thread->SetStopTimingForTest(clock.Timing());
    ASSERT_EQ(thread->Start(), 0);
    thread.reset();  // the destructor stops: bounded wait, then gives the thread up
    EXPECT_EQ(clock.sleeps, 100);
    EXPECT_FALSE(worker.finished);
    worker.gate.Open();  // the thread ends after its object is gone
    while (!worker.finished)
        std::this_thread::yield();
    EXPECT_EQ(worker.runs, 1);
}

TEST(QuibUseThreadTest, ExceptionOfTheCallbackEndsTheRunOnly)
{
    Worker worker;
    Worker::Thread thread(&worker, &Worker::Throwing, nullptr);
    ASSERT_EQ(thread.Start(), 0);
    WaitForEnd(thread);
    ASSERT_EQ(thread.Start(), 0) << "a thread whose callback threw can be started again";
    WaitForEnd(thread);
    EXPECT_EQ(worker.runs, 2);
}

TEST(QuibUseThreadTest, RestartRunsTheCallbackAgain)
{
    Worker worker;
    Job first {1}, second {2};
    Worker::Thread thread;
    ASSERT_EQ(thread.Start(&worker, &Worker::Counting, &first), 0);
    WaitForEnd(thread);
    EXPECT_EQ(worker.lastParam, 1);
    ASSERT_EQ(thread.StartAgain(&second), 0);
    WaitForEnd(thread);
    EXPECT_EQ(worker.lastParam, 2);
    ASSERT_EQ(thread.Start(), 0) << "the stored values of the last start are used";
    WaitForEnd(thread);
    EXPECT_EQ(worker.lastParam, 2);
    EXPECT_EQ(worker.runs, 3);

    VoidWorker plain;
    CQuibUseThread<VoidWorker> voidThread(&plain, &VoidWorker::Run);
    ASSERT_EQ(voidThread.Start(), 0);
    WaitForEnd(voidThread);
    ASSERT_EQ(voidThread.StartWith(&plain, &VoidWorker::Run), 0);
    WaitForEnd(voidThread);
    EXPECT_EQ(plain.runs, 2);
}

// A JThread body that never reports its start must not leave Start waiting.
class SilentThread final : public JThread {
protected:
    int Thread() override { return 0; }
};

TEST(JThreadTest, StartReturnsWhenTheBodyNeverReports)
{
    SilentThread thread;
    EXPECT_EQ(thread.Kill(), JThread::kErrorNotRunning);
    EXPECT_EQ(thread.Start(), JThread::kStarted);
    WaitForEnd(thread);
    EXPECT_EQ(thread.Kill(), JThread::kErrorNotRunning);
    EXPECT_EQ(thread.Start(), JThread::kStarted);
}

TEST(JThreadTest, MutexIsReentrantAndGuardsUnlock)
{
    JMutex mutex;
    EXPECT_EQ(mutex.Init(), 0);
    EXPECT_TRUE(mutex.IsInitialized());
    {
        CMutexGuard outer(&mutex);
        CMutexGuard inner(&mutex);  // the holder may take it again
    }
    // Released by both guards: another thread can take it now.
    std::thread other([&] {
        CMutexGuard guard(&mutex);
    });
    other.join();
    CMutexGuard none(nullptr);
}

// The busy-flag pattern of the owners.
enum class Exit { Normal, Early, Throw };
int GuardedWork(bool& busy, Exit exit, int* nestedResult)
{
    if (busy)
        return -1;
    busy = true;
    ToggleFlagGuard guard(&busy);
    *nestedResult = GuardedWork(busy, Exit::Normal, nestedResult);  // re-entry is refused
    if (exit == Exit::Early)
        return 1;
    if (exit == Exit::Throw)
        throw std::runtime_error("work failed");
    return 0;
}

TEST(ToggleFlagGuardTest, FlagFallsBackOnEveryWayOut)
{
    struct Row {
        const char* name;
        Exit exit;
        int result;
    };
    const Row rows[] = {{"normal end", Exit::Normal, 0}, {"early return", Exit::Early, 1}, {"exception", Exit::Throw, 2}};
    for (const Row& row : rows) {
        bool busy = false;
        int nested = 0;
        int result = 2;
        try {
            result = GuardedWork(busy, row.exit, &nested);
        } catch (const std::runtime_error&) {
            result = 2;
        }
        EXPECT_EQ(result, row.result) << row.name;
        EXPECT_EQ(nested, -1) << row.name << ": re-entry while busy";
        EXPECT_FALSE(busy) << row.name << ": flag left set";
    }
}

}  // namespace
