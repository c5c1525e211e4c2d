#pragma once
// The bus's two lists: the records waiting for the worker (first in, first out) and
// the standing subscriptions (in the order they were made), each behind its own
// lock. Only PublishSubscriptions takes both, the subscription lock first. No lock
// is held beyond one operation, so nothing is locked while a record is delivered.

#include "Brenvik/NotifyRecord.h"
#include "platform/JThread.h"

#include <deque>
#include <vector>

class CNotifyQueue {
public:
    CNotifyQueue();
    CNotifyQueue(const CNotifyQueue&) = delete;
    CNotifyQueue& operator=(const CNotifyQueue&) = delete;

    // Appends a record; a null target is stored as empty text. A null target is
    // refused (false) unless the record is a broadcast, and so is a target longer
    // than NOTIFY_TARGET_MAX (a cut GUID would reach nobody or the wrong plug-in).
    bool Push(const char* target, int msg, WPARAM wparam, LPARAM lparam, int mode, int filter);
    // Moves the first waiting record into `record`; false when none waits.
    bool Pop(tagNotifyRecord& record);
    // Number of waiting records.
    std::size_t Waiting();

    // Appends a standing subscription; false for a null or too long target.
    bool AddSubscription(const char* target, int msg, WPARAM wparam, LPARAM lparam);
    // Removes the first subscription with exactly this target and number.
    bool RemoveSubscription(const char* target, int msg);
    // Queues a copy of every subscription to msg, in subscription order; the
    // subscriptions stay. False when there is none.
    bool PublishSubscriptions(int msg);

private:
    std::deque<tagNotifyRecord> m_deliveries;
    std::vector<tagNotifyRecord> m_subscriptions;
    JMutex m_deliveryLock;
    JMutex m_subscriptionLock;
};
