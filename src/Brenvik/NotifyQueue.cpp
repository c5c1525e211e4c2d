#include "Brenvik/NotifyQueue.h"

#include "common/QuibUseThread.h"

#include <algorithm>
#include <cstring>

namespace {

bool TargetFits(const char* target)
{
    return std::strlen(target) <= NOTIFY_TARGET_MAX;
}

}  // namespace

CNotifyQueue::CNotifyQueue()
{
    m_deliveryLock.Init();
    m_subscriptionLock.Init();
}

bool CNotifyQueue::Push(const char* target, int msg, WPARAM wparam, LPARAM lparam, int mode, int filter)
{
    if (!target && mode != NOTIFY_MODE_BROADCAST)
        return false;
    if (target && !TargetFits(target))
        return false;
    tagNotifyRecord record {target ? target : "", msg, wparam, lparam, mode, filter};
    CMutexGuard guard(&m_deliveryLock);
    m_deliveries.push_back(std::move(record));
    return true;
}

bool CNotifyQueue::Pop(tagNotifyRecord& record)
{
    CMutexGuard guard(&m_deliveryLock);
    if (m_deliveries.empty())
        return false;
    record = std::move(m_deliveries.front());
    m_deliveries.pop_front();
    return true;
}

std::size_t CNotifyQueue::Waiting()
{
    CMutexGuard guard(&m_deliveryLock);
    return m_deliveries.size();
}

bool CNotifyQueue::AddSubscription(const char* target, int msg, WPARAM wparam, LPARAM lparam)
{
    if (!target || !TargetFits(target))
        return false;
    tagNotifyRecord record {target, msg, wparam, lparam, NOTIFY_MODE_SUBSCRIPTION, NOTIFY_FILTER_ALL};
    CMutexGuard guard(&m_subscriptionLock);
    m_subscriptions.push_back(std::move(record));
    return true;
}

bool CNotifyQueue::RemoveSubscription(const char* target, int msg)
{
    if (!target)
        return false;
    CMutexGuard guard(&m_subscriptionLock);
    const auto found = std::find_if(m_subscriptions.begin(), m_subscriptions.end(),
                                    [&](const tagNotifyRecord& s) { return s.msg == msg && s.target == target; });
    if (found == m_subscriptions.end())
        return false;
    m_subscriptions.erase(found);
    return true;
}

bool CNotifyQueue::PublishSubscriptions(int msg)
{
    bool published = false;
    CMutexGuard subscriptions(&m_subscriptionLock);
    for (const tagNotifyRecord& subscription : m_subscriptions) {
        if (subscription.msg != msg)
            continue;
        CMutexGuard deliveries(&m_deliveryLock);
        m_deliveries.push_back(subscription);
        published = true;
    }
    return published;
}
