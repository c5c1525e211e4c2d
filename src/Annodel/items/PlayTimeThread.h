#pragma once
// The play-time thread of the item players: measures how long an item is shown,
// not counting pauses, and raises the time-up flag once the play time has passed.
// It waits on the player's stop event (auto-reset) and pause event (manual-reset)
// in 20 ms steps of the module's clock.

#include "Annodel/PlayerClock.h"
#include "common/QuibUseThread.h"

#include <atomic>
#include <memory>

class PlayTimeThread {
public:
    // timeUpWhenWindowGone: raise the time-up flag when the target window has gone
    // (the text variant), else just leave.
    explicit PlayTimeThread(bool timeUpWhenWindowGone);
    ~PlayTimeThread();
    PlayTimeThread(const PlayTimeThread&) = delete;
    PlayTimeThread& operator=(const PlayTimeThread&) = delete;

    void SetPlayTime(int seconds) { m_playTime.store(seconds); }
    // Starts the loop when it is not running, with the flag that tells it whether the
    // target window still exists (kept until the next start).
    void StartIfIdle(std::shared_ptr<std::atomic<bool>> windowAlive);
    bool IsRunning() const;
    void ResetEvents();
    // A fresh start of the item: the play time, no stop, pause or time-up pending.
    void Restart(int seconds)
    {
        SetPlayTime(seconds);
        ResetEvents();
        TakeTimeUp();
    }
    void ResetPause() { m_pause.Reset(); }
    void SignalStop() { m_stop.Set(); }
    void SignalPause() { m_pause.Set(); }
    // Reads and clears the time-up flag.
    bool TakeTimeUp() { return m_timeUp.exchange(false); }
    bool TimeUp() const { return m_timeUp.load(); }
    // Signals the stop event and waits for the loop to end.
    void Finish();

private:
    void Loop();

    const bool m_timeUpWhenGone;
    PlayEvent m_stop{false};
    PlayEvent m_pause{true};
    std::atomic<bool> m_timeUp{false};
    std::atomic<int> m_playTime{0};
    std::shared_ptr<std::atomic<bool>> m_alive;
    std::unique_ptr<CQuibUseThread<PlayTimeThread>> m_thread;
};

// The stop wait of the engine's threads: they end cooperatively, so the wait polls
// briefly instead of in 50 ms steps.
ThreadStopTiming QuickStopTiming();
