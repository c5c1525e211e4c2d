#pragma once
// The frame beat of a content player's worker: a wake event waited on with the frame
// interval as time-out. Tests give their own beat so that frames come when the test
// says.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace content {

class IFrameTicker {
public:
    virtual ~IFrameTicker() = default;
    // Waits one frame interval: false on the time-out (draw a frame), true when the
    // event was signalled (the worker ends).
    virtual bool Wait() = 0;
    virtual void Signal() = 0;
    virtual void Reset() = 0;
};

// A manual-reset event waited on with a fixed time-out.
class IntervalTicker final : public IFrameTicker {
public:
    explicit IntervalTicker(std::chrono::milliseconds interval) : m_interval(interval) {}
    bool Wait() override;
    void Signal() override;
    void Reset() override;

private:
    std::chrono::milliseconds m_interval;
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_signalled = false;
};

}  // namespace content
