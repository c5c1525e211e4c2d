/*
 * Forwards updates to the current target and drops them without one.
 */
#include "Halvern/models/ControlDialogViewRelay.h"

void ControlDialogViewRelay::SetTarget(IControlDialogView* target)
{
    // Waits out a running Post, so the old target is unused afterwards.
    std::lock_guard<std::mutex> lock(m_lock);
    m_target = target;
}

void ControlDialogViewRelay::Post(const ControlDialogViewUpdate& update)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_target)
        m_target->Post(update);
}
