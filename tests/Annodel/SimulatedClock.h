#pragma once
// A player clock whose time moves only when the test advances it. Worker loops
// wait on it; Advance lets time pass in steps up to the next wake-up and, before
// each further step, waits until every woken worker has come back to its next wait
// (or ended), and fires the window timers that are due on the test's thread.

#include "Annodel/PlayerClock.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <thread>
#include <vector>

class SimulatedClock final : public IPlayerClock {
public:
    SimulatedClock();
    ~SimulatedClock() override;

    // Lets ms of simulated time pass.
    void Advance(uint32_t ms);
    uint32_t Now() const;

    uint32_t TickCount() override;
    int Wait(PlayEvent* const* events, int count, int timeoutMs) override;
    void Sleep(int ms) override;
    std::unique_ptr<IPlayerTimer> CreateTimer(std::function<void()> callback) override;
    void WorkerStarting() override;
    void WorkerStartFailed() override;
    void WorkerLeaving() override;

    struct TimerEntry {
        std::function<void()> callback;
        bool active = false;
        int interval = 0;
        uint64_t due = 0;
    };

private:
    struct Waiter {
        std::thread::id thread;
        uint64_t deadline;
        PlayEvent* const* events;
        int count;
        bool released = false;
    };
    void Settle(std::unique_lock<std::mutex>& lock);
    // A waiter one of whose events is set has been woken at the current instant,
    // even while its thread has not run yet.
    bool AnyWaiterSignalledLocked() const;
    void ConsumeLocked();

    uint64_t m_now = 0;
    std::list<Waiter*> m_waiters;
    std::map<std::thread::id, bool> m_owes;
    int m_pending = 0;   // woken workers that have not come back yet
    int m_starting = 0;  // started workers that have not reached their first wait
    std::vector<std::shared_ptr<TimerEntry>> m_timers;
};

// Installs a simulated clock for the scope of a test.
class SimulatedClockScope {
public:
    SimulatedClockScope() { SetPlayerClock(&clock); }
    ~SimulatedClockScope() { SetPlayerClock(nullptr); }
    SimulatedClock clock;
};
