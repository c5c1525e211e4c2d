#pragma once
// The hardware side of the layout canvas's walks, off the canvas's thread:
//
// - the walking-point worker, which lights the point a recorded step reached (or
//   resets the walk) through the controller manager;
// - the link of a walk on the hardware, which lights each point walked by clicks and
//   blinks the last one;
// - the walking test on the test hardware's serial port (the device given, else the
//   one the design tool's setting names, see WalkTestPortSetting.h): the request
//   made from the module's walk groups and socket design, the test run by
//   HardwareWalkTest, and its outcome. A socket design that is not complete is refused with "Please
//   check socket design.", hardware that does not answer with "Please Check Link.";
//   a test of a finished walk leaves the canvas walking on the hardware until
//   StopTestWalk.
//
// Every result reaches the canvas on its own thread, through the Host it implements.

#include "Tesmara/layout/HardwareWalkTest.h"
#include "Tesmara/layout/LayoutModel.h"
#include "Tesmara/layout/WalkPointLink.h"
#include "platform/CallQueue.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace tesmara {

struct ModuleDocument;

class LayoutWalkSession {
public:
    // What the session asks of the canvas that owns it.
    class Host {
    public:
        // The walk the canvas shows now (it is made anew for another document).
        virtual LayoutModel& WalkModel() = 0;
        virtual void TellUser(const QString& text) = 0;
        // A point of the walk on the hardware was delivered or not: the model's step.
        virtual void PointDelivered(LayoutModel::Step step) = 0;
        // The walking-point worker ended: the walk was reset, the walk is complete
        // (nothing was to be lit), or the point was lit.
        enum class WorkerResult { WalkReset, WalkComplete, PointLit };
        virtual void WorkerDone(WorkerResult result) = 0;
        // The worker did not light the point: whether to try again.
        virtual bool RetryPointNotLit() = 0;
        // The test hardware answered: with `readChannels` the outcome names the channels.
        virtual void TestHardwareAnswered(const HardwareWalkTest::Outcome& outcome, bool readChannels) = 0;

    protected:
        ~Host() = default;
    };

    LayoutWalkSession(const ModuleDocument& document, Host& host);
    ~LayoutWalkSession();
    LayoutWalkSession(const LayoutWalkSession&) = delete;
    LayoutWalkSession& operator=(const LayoutWalkSession&) = delete;

    // The walking-point worker: 0 lights the first point of a walk, 1 the point after a
    // recorded step, 2 resets the walk. Starting it while it works does nothing.
    // `transport` delivers its commands (the controller manager by default).
    void SetWorkerTransport(WalkPointLink::Transport transport);
    bool StartWorker(int argument);
    bool WorkerRunning() const { return m_workerRunning; }

    // How long a walking-point command may take to reach the controller manager (50 ms).
    void SetPointTimeout(std::chrono::milliseconds timeout) { m_pointTimeout = timeout; }
    // A walk on the hardware: each point the walk lights goes through a new link, which
    // waits at most `timeout` (else the point time-out) for the command to be delivered.
    void OpenHardwareLink(std::optional<std::chrono::milliseconds> timeout, WalkPointLink::Transport transport);
    // Lights the walk's current point on the hardware; the host hears whether it was
    // delivered.
    void LightPoint(WalkPointVariant variant);
    // The blink of the current point, nothing heard back; nothing without a link.
    void Blink(WalkPointVariant variant);

    // The port of every test from now on, in place of the setting's (empty: the setting's).
    void SetTestDevice(std::string device) { m_device = std::move(device); }
    void SetTestTimeouts(HardwareWalkTest::Timeouts timeouts) { m_timeouts = timeouts; }
    // Starts a test unless one runs; `readChannels`: the walk is not finished, and the
    // channels the hardware names are to become it.
    void StartTest(bool readChannels);
    bool TestPending() const { return m_test && m_test->Running(); }
    // The canvas walks on the hardware after a test of its finished walk.
    bool TestWalkRunning() const { return m_testWalkRunning; }
    // Ends the walk on the hardware: the link is checked once more (value 0) unless a
    // test runs. False when no walk ran.
    bool StopTestWalk();
    // The walk was reset: no walk runs on the hardware.
    void ForgetTestWalk() { m_testWalkRunning = false; }

    // Another document: the hardware link goes, the port is closed and a running
    // test's outcome dropped.
    void Reset();

private:
    std::vector<uint8_t> Encode(WalkPointState state, WalkPointVariant variant) const;
    void WorkerFinished(int argument, bool delivered);
    HardwareWalkTest& Test();
    HardwareWalkTest::Request MakeRequest(bool readChannels) const;
    void TestDone(const HardwareWalkTest::Outcome& outcome, bool readChannels);
    WalkPointLink::Poster Poster();

    const ModuleDocument& m_document;
    Host& m_host;
    bool m_workerRunning = false;
    WalkPointLink::Transport m_workerTransport;
    std::chrono::milliseconds m_pointTimeout{50};
    std::string m_device;
    std::string m_openDevice;  // the port the test opened last
    HardwareWalkTest::Timeouts m_timeouts;
    bool m_testWalkRunning = false;
    // The links' and the test's results reach the host's thread through here; it goes
    // after them, as they post until they are stopped.
    platform::CallQueue m_results;
    std::unique_ptr<HardwareWalkTest> m_test;
    std::unique_ptr<WalkPointLink> m_link;
    std::unique_ptr<WalkPointLink> m_workerLink;
};

}  // namespace tesmara
