#pragma once
// One whole transaction with the cards: the busy flag set (the detection cycle
// steps aside) and the device lock held, both given back on every exit.

#include "Halvern/link/MCBLinkCore.h"

#include <mutex>

class DeviceTransaction {
public:
    explicit DeviceTransaction(MCBLinkCore& core) : m_busy(core.BusyFlag()), m_previous(m_busy.exchange(true)), m_lock(core.DeviceLock()) {}
    ~DeviceTransaction() { m_busy.store(m_previous); }
    DeviceTransaction(const DeviceTransaction&) = delete;
    DeviceTransaction& operator=(const DeviceTransaction&) = delete;

private:
    std::atomic<bool>& m_busy;
    bool m_previous;
    std::lock_guard<std::recursive_mutex> m_lock;
};
