/*
 * Runs worker threads in lockstep with a test: time moves in Advance, and only once the woken
 * workers are idle again. Wait lists the calling thread as a waiter and blocks until one of its
 * events is set or Advance releases it at its deadline. Each wake-up books a debt in m_owes and
 * m_pending, which the thread pays in its next Wait or in WorkerLeaving. The waiter list and the
 * counters are guarded by EventHub's mutex, and its condition variable carries the wake-ups in
 * both directions.
 */
#include "SimulatedClock.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {

// Kept per thread, so a worker is taken off m_starting once, however often it waits.
thread_local bool t_startConsumed = false;

// Handle to a timer entry shared with the clock. When the handle goes, the clock's reference is
// the last one, and Advance drops the entry.
class SimulatedTimer final : public IPlayerTimer {
public:
    SimulatedTimer(std::shared_ptr<SimulatedClock::TimerEntry> entry, std::function<uint32_t()> now)
        : m_entry(std::move(entry)), m_now(std::move(now)) {}
    ~SimulatedTimer() override { m_entry->active = false; }
    void Start(int intervalMs) override
    {
        // At least 1 ms: with 0 the due time would never pass m_now and Advance would fire the
        // timer for ever.
        m_entry->interval = std::max(intervalMs, 1);
        m_entry->due = m_now() + uint64_t(m_entry->interval);
        m_entry->active = true;
    }
    void Stop() override { m_entry->active = false; }
    bool IsActive() const override { return m_entry->active; }

private:
    std::shared_ptr<SimulatedClock::TimerEntry> m_entry;
    std::function<uint32_t()> m_now;
};

}  // namespace

SimulatedClock::SimulatedClock() = default;
SimulatedClock::~SimulatedClock() = default;

uint32_t SimulatedClock::Now() const
{
    std::lock_guard<std::mutex> lock(EventHub::Instance().mutex);
    return uint32_t(m_now);
}

uint32_t SimulatedClock::TickCount()
{
    return Now();
}

// The caller must hold the hub's mutex.
void SimulatedClock::ConsumeLocked()
{
    const auto id = std::this_thread::get_id();
    if (!t_startConsumed) {
        t_startConsumed = true;
        // A thread that was never announced also gets here, so the count must not drop below zero.
        if (m_starting > 0)
            --m_starting;
    }
    auto it = m_owes.find(id);
    if (it != m_owes.end()) {
        m_owes.erase(it);
        --m_pending;
    }
}

int SimulatedClock::Wait(PlayEvent* const* events, int count, int timeoutMs)
{
    EventHub& hub = EventHub::Instance();
    std::unique_lock<std::mutex> lock(hub.mutex);
    // Paid under the same lock that adds the waiter below, so Settle cannot see this worker as
    // back before its events and deadline are listed.
    ConsumeLocked();
    Waiter waiter{std::this_thread::get_id(), m_now + uint64_t(std::max(timeoutMs, 0)), events, count};
    m_waiters.push_back(&waiter);
    hub.changed.notify_all();
    int result = -1;
    for (;;) {
        bool signalled = false;
        for (int i = 0; i < count; ++i)
            if (events[i] && events[i]->TakeLocked()) {
                // The lowest index wins when several events are set, and a set event wins over a
                // time-out; -1 means the deadline was reached.
                result = i;
                signalled = true;
                break;
            }
        if (signalled || waiter.released)
            break;
        hub.changed.wait(lock);
    }
    m_waiters.remove(&waiter);
    // Until it waits again (or ends), the worker is busy with what woke it: time
    // stands still for it, whether a time-out or an event woke it.
    if (!waiter.released) {
        // A released waiter was already booked by Advance. Booking it twice would leave m_pending
        // above zero after one payment, and Settle would throw.
        m_owes[waiter.thread] = true;
        ++m_pending;
    }
    hub.changed.notify_all();
    return result;
}

void SimulatedClock::Sleep(int ms)
{
    Wait(nullptr, 0, ms);
}

void SimulatedClock::WorkerStarting()
{
    std::lock_guard<std::mutex> lock(EventHub::Instance().mutex);
    ++m_starting;
}

void SimulatedClock::WorkerStartFailed()
{
    std::lock_guard<std::mutex> lock(EventHub::Instance().mutex);
    if (m_starting > 0)
        --m_starting;
}

void SimulatedClock::WorkerLeaving()
{
    EventHub& hub = EventHub::Instance();
    {
        std::lock_guard<std::mutex> lock(hub.mutex);
        // An ending worker pays its debt without waiting again; otherwise Settle would run into
        // its time limit.
        ConsumeLocked();
    }
    hub.changed.notify_all();
}

bool SimulatedClock::AnyWaiterSignalledLocked() const
{
    for (const Waiter* waiter : m_waiters)
        if (!waiter->released)
            for (int i = 0; i < waiter->count; ++i)
                if (waiter->events[i] && waiter->events[i]->IsSetLocked())
                    return true;
    return false;
}

void SimulatedClock::Settle(std::unique_lock<std::mutex>& lock)
{
    EventHub& hub = EventHub::Instance();
    // Workers end cooperatively within microseconds; a generous real bound keeps a
    // broken worker from hanging the test run. A set event wakes its waiter now: on
    // a busy machine that thread may not have run yet, and time must not pass it by.
    const bool settled = hub.changed.wait_for(lock, std::chrono::seconds(10), [this] {
        // Released waiters are not looked at for set events, as m_pending already counts them.
        return m_pending == 0 && m_starting == 0 && !AnyWaiterSignalledLocked();
    });
    if (!settled)
        throw std::runtime_error("a worker did not come back to the simulated clock");
}

std::unique_ptr<IPlayerTimer> SimulatedClock::CreateTimer(std::function<void()> callback)
{
    auto entry = std::make_shared<TimerEntry>();
    entry->callback = std::move(callback);
    m_timers.push_back(entry);
    return std::make_unique<SimulatedTimer>(entry, [this] { return uint32_t(m_now); });
}

void SimulatedClock::Advance(uint32_t ms)
{
    // Example: from 0, Advance(100) with a worker due at 30 and a one-second timer due at 50 stops
    // at 30, 50 and 100, settling at each stop.
    EventHub& hub = EventHub::Instance();
    std::unique_lock<std::mutex> lock(hub.mutex);
    const uint64_t target = m_now + ms;
    for (;;) {
        Settle(lock);
        // Fire the window timers that are due now, in the order of their due times.
        for (;;) {
            std::shared_ptr<TimerEntry> due;
            for (auto& timer : m_timers)
                if (timer.use_count() > 1 && timer->active && timer->due <= m_now && (!due || timer->due < due->due))
                    due = timer;
            if (!due)
                break;
            // Moved on before the callback, so that a Start or Stop inside it has the last word,
            // and counted from the old due time, so the period does not drift.
            due->due += uint64_t(due->interval);
            // The callback may call Now or set events, which need this mutex, so it must run
            // unlocked.
            lock.unlock();
            due->callback();
            lock.lock();
            Settle(lock);
        }
        // Tested after the timers have fired, so one due exactly at the target still fires in this
        // call.
        if (m_now >= target)
            break;
        uint64_t next = target;
        for (Waiter* waiter : m_waiters)
            if (!waiter->released)
                next = std::min(next, waiter->deadline);
        for (auto& timer : m_timers)
            if (timer.use_count() > 1 && timer->active)
                next = std::min(next, timer->due);
        m_now = std::max(next, m_now);
        for (Waiter* waiter : m_waiters)
            if (!waiter->released && waiter->deadline <= m_now) {
                waiter->released = true;
                m_owes[waiter->thread] = true;
                ++m_pending;
            }
        hub.changed.notify_all();
    }
    std::erase_if(m_timers, [](const std::shared_ptr<TimerEntry>& timer) { return timer.use_count() == 1; });
}
