#pragma once
// Waiting in a test for what another thread, or the application's own events, bring
// about: true once the condition holds, false when the time is up. Neither waits
// longer than it must: Eventually looks again every millisecond, leaving the core to
// the threads it waits for meanwhile (a loaded machine has none to spare).

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <thread>

namespace testsupport {

// The loop sleeps a millisecond between its looks at the condition.
template <typename Condition>
bool Eventually(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10))
{
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The loop runs the application's events, `slice` at a time.
template <typename Condition>
bool EventuallyWithEvents(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10),
                          int slice = 10)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, slice);
    }
    return true;
}

}  // namespace testsupport
