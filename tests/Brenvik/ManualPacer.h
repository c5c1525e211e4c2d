#pragma once
// A pacer on a clock of the test's own: a pause ends when the test has advanced
// the clock by the pause's interval (or the service interrupts it for good). The
// test sees how many pauses were taken, of what length, and whether the worker is
// waiting in one now (or idle, waiting for work), so it can step the worker one
// cycle at a time.

#include "Brenvik/DispatchPacer.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

class ManualPacer final : public IDispatchPacer {
public:
    static constexpr std::chrono::seconds kTimeout{5};

    void Pause(std::chrono::milliseconds interval, const std::function<bool()>& interrupted) override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_intervals.push_back(interval);
        const std::chrono::milliseconds deadline = m_now + interval;
        m_waiting = true;
        ++m_entries;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return interrupted() || m_now >= deadline; });
        m_waiting = false;
    }

    void WaitForWork(const std::function<bool()>& ready, const std::function<bool()>& interrupted) override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (ready() || interrupted())
            return;
        ++m_idleWaits;
        m_idle = &ready;
        ++m_entries;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return ready() || interrupted(); });
        m_idle = nullptr;
    }

    void Interrupt() override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_changed.notify_all();
    }

    void Advance(std::chrono::milliseconds by)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_now += by;
        m_changed.notify_all();
    }

    // Waits until the worker waits in its pause number `count` (counted from 1).
    bool WaitUntilPausing(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, kTimeout, [&] { return m_waiting && m_intervals.size() >= count; });
    }

    // Waits until the worker waits, in a pause or idle for work (it has started).
    bool WaitUntilWaiting()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, kTimeout, [&] { return m_waiting || m_idle; });
    }

    // Waits until the worker is idle, waiting for work.
    bool WaitUntilIdle()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, kTimeout, [&] { return m_idle && !(*m_idle)(); });
    }

    // Lets the worker run exactly one cycle: advances the clock by one pause and
    // waits until the worker is back in its next pause or idle. An idle worker with
    // nothing queued has no cycle to run (true at once). False when it does not
    // come back (it hangs or has ended).
    bool Step(std::chrono::milliseconds by = std::chrono::milliseconds(10))
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (!m_changed.wait_for(lock, kTimeout, [&] { return m_waiting || (m_idle && !(*m_idle)()); }))
            return false;
        if (!m_waiting)
            return true;
        const std::size_t current = m_entries;
        m_now += by;
        m_changed.notify_all();
        return m_changed.wait_for(lock, kTimeout, [&] { return (m_waiting || m_idle) && m_entries > current; });
    }

    // How often the worker began waiting for work.
    std::size_t IdleWaits()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_idleWaits;
    }

    std::size_t Pauses()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_intervals.size();
    }

    std::vector<std::chrono::milliseconds> Intervals()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_intervals;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::chrono::milliseconds m_now{0};
    std::vector<std::chrono::milliseconds> m_intervals;
    bool m_waiting = false;
    const std::function<bool()>* m_idle = nullptr;  // the readiness of an idle wait in progress
    std::size_t m_entries = 0;                       // pauses and idle waits begun
    std::size_t m_idleWaits = 0;
};
