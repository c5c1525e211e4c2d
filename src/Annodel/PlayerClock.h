#pragma once
// Time for the players: the tick count, waits of the worker threads on their
// events, the window timers of the user-interface thread and short pauses. All
// timing of the engine goes through the module's clock, so that tests run the
// players on a simulated clock without waiting.
//
// Worker loops that wait on the clock hold a ClockScope for the time they run, and
// the code that starts such a loop announces it with WorkerStarting() first: a
// simulated clock then lets time pass only once every worker has reached its next
// wait.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

// The lock and wake-up shared by every event and every clock wait of the module.
// It is never destroyed: a worker that was left to end by itself may still wait on
// it while the process exits, and destroying a condition variable that a thread
// waits on blocks the exit.
struct EventHub {
    std::mutex mutex;
    std::condition_variable changed;
    static EventHub& Instance();
};

// An event that worker loops wait on: auto-reset events are consumed by the wait
// that sees them, manual-reset events stay set until Reset.
class PlayEvent {
public:
    explicit PlayEvent(bool manualReset) : m_manual(manualReset) {}
    PlayEvent(const PlayEvent&) = delete;
    PlayEvent& operator=(const PlayEvent&) = delete;

    void Set();
    void Reset();
    bool IsSet() const;
    // Called with the hub's lock held: true when set (consuming an auto-reset event).
    bool TakeLocked();
    // Called with the hub's lock held: true when set, consuming nothing.
    bool IsSetLocked() const { return m_set; }

private:
    const bool m_manual;
    bool m_set = false;
};

// A repeating timer of the user-interface thread.
class IPlayerTimer {
public:
    virtual ~IPlayerTimer() = default;
    // (Re)starts with the interval; the callback runs on the thread that owns the timer.
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

class IPlayerClock {
public:
    virtual ~IPlayerClock() = default;
    // Milliseconds since some start, wrapping at 2^32.
    virtual uint32_t TickCount() = 0;
    // Waits until one of the events is set or timeoutMs have passed: the index of the
    // event, -1 on a time-out.
    virtual int Wait(PlayEvent* const* events, int count, int timeoutMs) = 0;
    virtual void Sleep(int ms) = 0;
    virtual std::unique_ptr<IPlayerTimer> CreateTimer(std::function<void()> callback) = 0;
    // A worker loop is about to be started (see above); WorkerStartFailed when it was not.
    virtual void WorkerStarting() {}
    virtual void WorkerStartFailed() {}
    // The calling worker loop ends.
    virtual void WorkerLeaving() {}
};

// The module's clock: the system clock unless a test installed its own.
IPlayerClock& PlayerClock();
// Tests: installs a clock (null restores the system clock). Install before any
// player is made and restore after the last one is gone.
void SetPlayerClock(IPlayerClock* clock);

// Held by a worker loop for as long as it runs.
class ClockScope {
public:
    ClockScope() = default;
    ~ClockScope() { PlayerClock().WorkerLeaving(); }
    ClockScope(const ClockScope&) = delete;
    ClockScope& operator=(const ClockScope&) = delete;
};

// Waits on two events (stop first, then pause); see IPlayerClock::Wait.
inline int WaitForEvents(PlayEvent& first, PlayEvent& second, int timeoutMs)
{
    PlayEvent* events[] = {&first, &second};
    return PlayerClock().Wait(events, 2, timeoutMs);
}
