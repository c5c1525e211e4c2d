#pragma once
// Receives the device objects' loss notifications. It only notes the lost card's
// id and wakes its worker, which 200 ms later clears the card's present flag in the
// manager's list; the next Init then queues the removal.
//
// Every loss is queued: two cards lost close together are both reported.

#include "Sorrent/CMultiDeviceMgr.h"
#include "Sorrent/SerialBlockDecoder.h"
#include "common/PluginInterfaces.h"
#include "common/QuibUseThread.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

class CDisconnNotifySink final : public INotifySink {
public:
    CDisconnNotifySink(CMultiDeviceMgr* manager, Sleeper sleeper = nullptr);
    ~CDisconnNotifySink();
    CDisconnNotifySink(const CDisconnNotifySink&) = delete;
    CDisconnNotifySink& operator=(const CDisconnNotifySink&) = delete;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;

    // True once every noted loss has reached the manager (waits at most `limit`).
    bool WaitIdle(std::chrono::milliseconds limit);

private:
    void Work();

    CMultiDeviceMgr* m_manager;
    Sleeper m_sleeper;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<DeviceIdBytes> m_lost;
    bool m_busy = false;
    bool m_stop = false;
    CQuibUseThread<CDisconnNotifySink> m_worker;
};
