#include "platform/CallQueue.h"

#include <QPointer>

namespace platform {

CallQueue::CallQueue(QObject* parent) : QObject(parent) {}

void CallQueue::Post(std::function<void()> call)
{
    bool wakeUp = false;
    {
        std::lock_guard lock(m_mutex);
        m_waiting.push_back(std::move(call));
        wakeUp = !m_wakeUpSent;
        m_wakeUpSent = true;
    }
    // One wake-up serves every call queued before it runs.
    if (wakeUp)
        QMetaObject::invokeMethod(this, [this] { RunWaiting(); }, Qt::QueuedConnection);
}

void CallQueue::RunWaiting()
{
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(m_mutex);
        calls.swap(m_waiting);
        m_wakeUpSent = false;
    }
    // A call may end this object's owner, and this object with it: the calls behind
    // it are dropped then, as Qt drops the events of a destroyed object.
    const QPointer<CallQueue> alive(this);
    for (auto& call : calls) {
        if (!alive)
            return;
        call();
    }
}

}  // namespace platform
