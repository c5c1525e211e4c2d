/*
 * Moves loss handling off the notifying thread: OnNotify queues an id, and Work passes queued ids
 * to the manager in batches after a delay. m_lock guards the queue and the flags m_busy and
 * m_stop.
 */
#include "Sorrent/CDisconnNotifySink.h"

#include "Sorrent/CLPC23XXChipComm.h"
#include "Sorrent/DeviceObjectRegistry.h"
#include "Sorrent/SorrentIds.h"

#include <thread>
#include <vector>

namespace {
constexpr auto kLossDelay = std::chrono::milliseconds(200);
}

CDisconnNotifySink::CDisconnNotifySink(CMultiDeviceMgr* manager, Sleeper sleeper)
    : m_manager(manager), m_sleeper(std::move(sleeper)), m_worker(this, &CDisconnNotifySink::Work)
{
}

CDisconnNotifySink::~CDisconnNotifySink()
{
    {
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    m_worker.Stop();
}

int CDisconnNotifySink::OnNotify(int msg, WPARAM, LPARAM lparam)
{
    if (msg != NOTIFY_DEVICE_LOST || lparam == 0)
        return 0;
    DeviceIdBytes id{};
    bool lost = false;
    CDeviceObjectRegistry::Instance().With(lparam, [&](CLPC23XXChipComm& device) {
        lost = device.IsLost();
        id = device.DeviceId();
    });
    if (!lost)
        return 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_lost.push_back(id);
    }
    m_wake.notify_all();
    // Started on the first loss, after the id is queued, so the worker's first test already finds
    // it.
    if (!m_worker.IsRunning())
        m_worker.Start();
    return 0;
}

void CDisconnNotifySink::Work()
{
    std::unique_lock<std::mutex> lock(m_lock);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_lost.empty(); });
        if (m_stop)
            return;
        // Set before the lock is released, so WaitIdle does not take an emptied queue for finished
        // work while the batch is still being marked.
        m_busy = true;
        lock.unlock();
        if (m_sleeper)
            m_sleeper(kLossDelay);
        else
            std::this_thread::sleep_for(kLossDelay);
        lock.lock();
        // Taken after the delay, so it includes losses that arrived meanwhile: one queued 150 ms
        // into the pause is marked about 50 ms later.
        std::vector<DeviceIdBytes> batch(m_lost.begin(), m_lost.end());
        m_lost.clear();
        lock.unlock();
        // Runs without m_lock, so OnNotify can queue further losses meanwhile.
        for (const DeviceIdBytes& id : batch)
            m_manager->MarkLost(id);
        lock.lock();
        m_busy = false;
        m_idle.notify_all();
    }
}

bool CDisconnNotifySink::WaitIdle(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(m_lock);
    return m_idle.wait_for(lock, limit, [this] { return !m_busy && m_lost.empty(); });
}
