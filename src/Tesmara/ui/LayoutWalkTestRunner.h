#pragma once
// The layout canvas's walking test on the test hardware's serial port (the device
// given, or else the one the environment variable LEDSUITE_WALK_TEST_PORT names):
// the request made from the module's walk groups and socket design, the test run off
// the canvas's thread (HardwareWalkTest), and its outcome taken back on the canvas's
// thread. A socket design that is not complete is refused with "Please check socket
// design.", hardware that does not answer with "Please Check Link."; when the
// hardware answered, the canvas is told, and a test of a finished walk leaves the
// canvas walking on the hardware until StopWalk.

#include "Tesmara/layout/HardwareWalkTest.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace tesmara {

struct ModuleDocument;

class LayoutWalkTestRunner {
public:
    // The hardware answered: with `readChannels` the outcome names the channels.
    using Answered = std::function<void(const HardwareWalkTest::Outcome& outcome, bool readChannels)>;
    using Tell = std::function<void(const QString& text)>;

    // `post` hands a result to the canvas's thread.
    LayoutWalkTestRunner(const ModuleDocument& document, HardwareWalkTest::Poster post, Tell tell, Answered answered);
    ~LayoutWalkTestRunner();
    LayoutWalkTestRunner(const LayoutWalkTestRunner&) = delete;
    LayoutWalkTestRunner& operator=(const LayoutWalkTestRunner&) = delete;

    void SetDevice(std::string device) { m_device = std::move(device); }
    void SetTimeouts(HardwareWalkTest::Timeouts timeouts) { m_timeouts = timeouts; }

    // Starts a test unless one runs; `readChannels`: the walk is not finished, and
    // the channels the hardware names are to become it.
    void Start(bool readChannels);
    bool Pending() const { return m_test && m_test->Running(); }
    // The canvas walks on the hardware after a test of its finished walk.
    bool WalkRunning() const { return m_walkRunning; }
    // Ends the walk on the hardware: the link is checked once more (value 0) unless a
    // test runs. False when no walk ran.
    bool StopWalk();
    // The walk was reset: no walk runs on the hardware.
    void ForgetWalk() { m_walkRunning = false; }
    // Another document: the port is closed, a running test's outcome dropped.
    void Reset();

private:
    HardwareWalkTest& Test();
    HardwareWalkTest::Request MakeRequest(bool readChannels) const;
    void Done(const HardwareWalkTest::Outcome& outcome, bool readChannels);

    const ModuleDocument& m_document;
    HardwareWalkTest::Poster m_post;
    Tell m_tell;
    Answered m_answered;
    std::string m_device;
    HardwareWalkTest::Timeouts m_timeouts;
    bool m_walkRunning = false;
    std::unique_ptr<HardwareWalkTest> m_test;
};

}  // namespace tesmara
