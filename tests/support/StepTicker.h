#pragma once
// A content player's frame beat stepped by the test: the worker's wait times out only
// when the test ticks, so frames come exactly when the test says.

#include "common/content/FrameTicker.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace support {

class StepTicker final : public content::IFrameTicker {
public:
    bool Wait() override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        m_waiting = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_signalled || m_ticks > 0; });
        m_waiting = false;
        if (m_signalled)
            return true;
        --m_ticks;
        return false;
    }
    void Signal() override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_signalled = true;
        m_changed.notify_all();
    }
    void Reset() override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_signalled = false;
    }

    // One time-out: returns once the worker has handled it and waits again (false
    // when the worker did not come back within a bound).
    bool Tick()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        ++m_ticks;
        m_changed.notify_all();
        return m_changed.wait_for(lock, std::chrono::seconds(5), [this] { return m_ticks == 0 && m_waiting; });
    }

    // Lets one frame be drawn and returns once the player's worker waits again or has
    // ended (a worker that ended gives no notice: looked at again every few ms).
    template <typename Player>
    void Tick(const Player& player)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        ++m_ticks;
        m_changed.notify_all();
        while (!((m_ticks == 0 && m_waiting) || !player.WorkerRunning()))
            m_changed.wait_for(lock, std::chrono::milliseconds(10));
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_signalled = false;
    bool m_waiting = false;
    int m_ticks = 0;
};

}  // namespace support
