/*
 * Implements the events, timers and waits on which the players run. Every event shares the one
 * mutex and condition variable of EventHub, so a thread can wait on several events at once: Set
 * wakes all waiters, and each rechecks its own events through TakeLocked. PlayerClock() hands out
 * the installed clock, or the system clock when there is none.
 */
#include "Annodel/PlayerClock.h"

#include <QTimer>

#include <atomic>
#include <chrono>
#include <new>
#include <thread>

EventHub& EventHub::Instance()
{
    // Constructed in place and never destroyed (see the header).
    union Holder {
        // A union neither constructs nor destroys its class member by itself, hence the placement
        // new here and the empty destructor below.
        Holder() { new (&hub) EventHub(); }
        ~Holder() {}
        EventHub hub;
    };
    static Holder holder;
    return holder.hub;
}

void PlayEvent::Set()
{
    EventHub& hub = EventHub::Instance();
    {
        // The flag changes under the mutex that Wait holds while checking, so a Set cannot slip in
        // between a waiter's check and its sleep.
        std::lock_guard<std::mutex> lock(hub.mutex);
        m_set = true;
    }
    hub.changed.notify_all();
}

void PlayEvent::Reset()
{
    std::lock_guard<std::mutex> lock(EventHub::Instance().mutex);
    m_set = false;
}

bool PlayEvent::IsSet() const
{
    std::lock_guard<std::mutex> lock(EventHub::Instance().mutex);
    return m_set;
}

bool PlayEvent::TakeLocked()
{
    if (!m_set)
        return false;
    if (!m_manual)
        m_set = false;
    return true;
}

namespace {

class QtPlayerTimer final : public IPlayerTimer {
public:
    explicit QtPlayerTimer(std::function<void()> callback)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [callback = std::move(callback)] { callback(); });
    }
    void Start(int intervalMs) override { m_timer.start(intervalMs); }
    void Stop() override { m_timer.stop(); }
    bool IsActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class SystemPlayerClock final : public IPlayerClock {
public:
    uint32_t TickCount() override
    {
        using namespace std::chrono;
        // The cast keeps the low 32 bits. Unsigned subtraction still gives the right interval
        // across the wrap: 5 - 4294967290 is 11.
        return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }

    int Wait(PlayEvent* const* events, int count, int timeoutMs) override
    {
        EventHub& hub = EventHub::Instance();
        // The deadline is fixed once, so wake-ups meant for other events do not lengthen the wait.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::unique_lock<std::mutex> lock(hub.mutex);
        for (;;) {
            // The lowest index wins when several events are set, and the later ones stay set for
            // the next wait. Null entries are skipped.
            for (int i = 0; i < count; ++i)
                if (events[i] && events[i]->TakeLocked())
                    return i;
            if (hub.changed.wait_until(lock, deadline) == std::cv_status::timeout) {
                // One last look after the time-out, so that an event set just at the deadline is
                // still reported.
                for (int i = 0; i < count; ++i)
                    if (events[i] && events[i]->TakeLocked())
                        return i;
                return -1;
            }
        }
    }

    void Sleep(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    std::unique_ptr<IPlayerTimer> CreateTimer(std::function<void()> callback) override
    {
        return std::make_unique<QtPlayerTimer>(std::move(callback));
    }
};

SystemPlayerClock& SystemClock()
{
    static SystemPlayerClock clock;
    return clock;
}

std::atomic<IPlayerClock*> g_clock{nullptr};

}  // namespace

IPlayerClock& PlayerClock()
{
    IPlayerClock* clock = g_clock.load();
    return clock ? *clock : SystemClock();
}

void SetPlayerClock(IPlayerClock* clock)
{
    g_clock.store(clock);
}
