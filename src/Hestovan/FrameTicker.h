#pragma once
// The countdown worker's beat: a manual-reset stop event waited on with the frame
// interval as time-out. Tests give their own beat so frames come when they say.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace hestovan {

class IFrameTicker {
public:
    virtual ~IFrameTicker() = default;
    // One frame interval: false on the time-out (draw a frame), true once signalled.
    virtual bool Wait() = 0;
    virtual void Signal() = 0;
    virtual void Reset() = 0;
};

class IntervalTicker final : public IFrameTicker {
public:
    explicit IntervalTicker(std::chrono::milliseconds interval) : m_interval(interval) {}
    bool Wait() override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, m_interval, [this] { return m_signalled; });
    }
    void Signal() override
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_signalled = true;
        }
        m_changed.notify_all();
    }
    void Reset() override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_signalled = false;
    }

private:
    std::chrono::milliseconds m_interval;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_signalled = false;
};

}  // namespace hestovan
