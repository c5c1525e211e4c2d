/*
 * Gathers updates under a lock and posts them later in queueing order.
 */
#include "Halvern/models/ControlDialogViewQueue.h"

void ControlDialogViewQueue::Queue(ControlDialogViewUpdate::Kind kind, int value, std::wstring text)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_pending.push_back({kind, value, std::move(text)});
}

void ControlDialogViewQueue::Flush(IControlDialogView* view)
{
    std::vector<ControlDialogViewUpdate> pending;
    {
        // Swapping the list out lets Post run unlocked, so a view may queue again without
        // deadlock.
        std::lock_guard<std::mutex> lock(m_lock);
        pending.swap(m_pending);
    }
    if (view)
        for (const ControlDialogViewUpdate& update : pending)
            view->Post(update);
}
