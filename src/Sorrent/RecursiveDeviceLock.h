#pragma once
// The device lock of a device object: a recursive mutex (the keep-alive performs its
// transfers while holding it) over the system's plain mutex. The thread that holds
// it marks itself as the owner, so taking it again only counts; any other thread
// waits on the mutex. Every transfer takes it, and the plain mutex with the owner
// mark costs less per transfer than the system's recursive kind.

#include <atomic>
#include <mutex>
#include <thread>

class RecursiveDeviceLock {
public:
    void lock()
    {
        const std::thread::id self = std::this_thread::get_id();
        // Only this thread ever stores its own id, so reading it back here means it
        // holds the lock; a stale value of another thread never equals it.
        if (m_owner.load(std::memory_order_relaxed) == self) {
            ++m_depth;
            return;
        }
        m_mutex.lock();
        m_owner.store(self, std::memory_order_relaxed);
        m_depth = 1;
    }

    void unlock()
    {
        if (--m_depth != 0)
            return;
        m_owner.store(std::thread::id(), std::memory_order_relaxed);
        m_mutex.unlock();
    }

private:
    std::mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0;  // touched by the owner only
};
