/*
 * Blocks clients while a turn is owed to the cycle, with one flag guarded by a mutex and a
 * condition variable that wakes them once it clears.
 */
#include "Halvern/link/DeviceTurnGate.h"

void DeviceTurnGate::WaitForCycleTurn()
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_changed.wait(lock, [this] { return !m_owed; });
}

void DeviceTurnGate::RequestCycleTurn()
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Repeated requests merge into one owed turn, though each is counted.
    m_owed = true;
    ++m_requests;
}

void DeviceTurnGate::CycleTurnTaken()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_owed)
            return;
        m_owed = false;
    }
    m_changed.notify_all();
}

bool DeviceTurnGate::CycleTurnOwed() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_owed;
}

int DeviceTurnGate::Requests() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}
