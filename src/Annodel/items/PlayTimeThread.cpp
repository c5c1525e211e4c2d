/*
 * Measures shown time on a worker loop. The owner steers it with the stop and pause events and
 * collects the result from an atomic flag, so neither side needs a lock for these.
 */
#include "Annodel/items/PlayTimeThread.h"

#include <thread>

ThreadStopTiming QuickStopTiming()
{
    ThreadStopTiming timing = ThreadStopTiming::System();
    timing.sleep = [](std::chrono::milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); };
    return timing;
}

PlayTimeThread::PlayTimeThread(bool timeUpWhenWindowGone)
    : m_timeUpWhenGone(timeUpWhenWindowGone),
      m_thread(std::make_unique<CQuibUseThread<PlayTimeThread>>(this, &PlayTimeThread::Loop))
{
    m_thread->SetStopTimingForTest(QuickStopTiming());
}

PlayTimeThread::~PlayTimeThread()
{
    Finish();
}

void PlayTimeThread::StartIfIdle(std::shared_ptr<std::atomic<bool>> windowAlive)
{
    if (m_thread->IsRunning())
        return;
    // The loop reads this pointer without a lock, so it is replaced only while no loop runs.
    m_alive = std::move(windowAlive);
    IPlayerClock& clock = PlayerClock();
    // The clock is told before the thread exists, and the announcement is taken back if the start
    // fails.
    clock.WorkerStarting();
    if (m_thread->Start() != 0)
        clock.WorkerStartFailed();
}

bool PlayTimeThread::IsRunning() const
{
    return m_thread->IsRunning();
}

void PlayTimeThread::ResetEvents()
{
    m_stop.Reset();
    m_pause.Reset();
}

void PlayTimeThread::Finish()
{
    if (m_thread->IsRunning()) {
        m_stop.Set();
        m_thread->Stop();
    }
}

void PlayTimeThread::Loop()
{
    ClockScope scope;
    IPlayerClock& clock = PlayerClock();
    uint32_t elapsed = 0;
    for (;;) {
        const uint32_t start = clock.TickCount();
        const int woken = WaitForEvents(m_stop, m_pause, 20);
        if (woken == 0)
            return;
        if (woken == 1) {
            // Paused: look again in 100 ms, but leave at once on a stop, so that
            // stopping a paused item never waits on the clock.
            PlayEvent* stop[] = {&m_stop};
            if (clock.Wait(stop, 1, 100) == 0)
                return;
            continue;
        }
        if (m_alive && !m_alive->load()) {
            if (m_timeUpWhenGone)
                m_timeUp.store(true);
            return;
        }
        // Paused rounds never get here, so their time is not counted; the unsigned difference
        // stays right when the tick count wraps.
        elapsed += clock.TickCount() - start;
        // The limit must be passed, not just met: for 5 seconds in exact 20 ms steps, 5000 does
        // not end it but 5020 does.
        if (elapsed > uint32_t(m_playTime.load()) * 1000u) {
            m_timeUp.store(true);
            return;
        }
    }
}
