/*
 * Builds the beat from a condition variable and a flag that stays set, so a Signal given before
 * Wait still counts.
 */
#include "common/content/FrameTicker.h"

namespace content {

bool IntervalTicker::Wait()
{
    std::unique_lock<std::mutex> lock(m_lock);
    // The predicate keeps spurious wake-ups from cutting the interval short.
    return m_changed.wait_for(lock, m_interval, [this] { return m_signalled; });
}

void IntervalTicker::Signal()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_signalled = true;
    }
    m_changed.notify_all();
}

void IntervalTicker::Reset()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_signalled = false;
}

}  // namespace content
