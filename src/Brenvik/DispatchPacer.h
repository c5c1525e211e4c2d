#pragma once
// The pause the bus worker takes before each cycle, and its wait for work while
// nothing is queued. The worker asks for the pause and tells how to see that it
// should end early (the service is going away); Interrupt wakes a pause or a wait
// in progress so that it checks again (the service calls it after queueing a
// record, too). Tests give a pacer that runs on a clock of their own.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

class IDispatchPacer {
public:
    virtual ~IDispatchPacer() = default;
    // Returns when `interval` has passed or `interrupted` answers true.
    virtual void Pause(std::chrono::milliseconds interval, const std::function<bool()>& interrupted) = 0;
    // Returns when `ready` or `interrupted` answers true, however long that takes:
    // an idle worker does not wake up on a clock.
    virtual void WaitForWork(const std::function<bool()>& ready, const std::function<bool()>& interrupted) = 0;
    // Makes a running Pause look at `interrupted` again; call it after the state
    // that `interrupted` reads has changed.
    virtual void Interrupt() = 0;
};

// Pauses on the steady clock.
class SteadyDispatchPacer final : public IDispatchPacer {
public:
    void Pause(std::chrono::milliseconds interval, const std::function<bool()>& interrupted) override;
    void WaitForWork(const std::function<bool()>& ready, const std::function<bool()>& interrupted) override;
    void Interrupt() override;

private:
    std::mutex m_lock;
    std::condition_variable m_wake;
};
