#include "Brenvik/DispatchPacer.h"

void SteadyDispatchPacer::Pause(std::chrono::milliseconds interval, const std::function<bool()>& interrupted)
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_wake.wait_for(lock, interval, interrupted);
}

void SteadyDispatchPacer::WaitForWork(const std::function<bool()>& ready, const std::function<bool()>& interrupted)
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_wake.wait(lock, [&] { return ready() || interrupted(); });
}

void SteadyDispatchPacer::Interrupt()
{
    // Taking the lock orders the caller's change before the pause's next look at it.
    { std::lock_guard<std::mutex> lock(m_lock); }
    m_wake.notify_all();
}
