#pragma once
// One whole transaction with the cards: the device lock held and the busy flag set
// (the detection cycle steps aside), both given back on every exit.
//
// The flag is taken once the lock is held: what it was is then what the holder of
// the lock before left it at. Taken before the lock, it could be a value another
// holder changes while this transaction waits (the end of a display switch clears
// the flag its start left set), and giving that stale value back would leave the
// flag set with nobody to clear it, the detection cycle stepping aside for good and
// every pipe client waiting at the turn gate.

#include "Halvern/link/MCBLinkCore.h"

#include <mutex>

class DeviceTransaction {
public:
    explicit DeviceTransaction(MCBLinkCore& core)
        : m_lock(core.DeviceLock()), m_busy(core.BusyFlag()), m_previous(m_busy.exchange(true))
    {
    }
    ~DeviceTransaction() { m_busy.store(m_previous); }
    DeviceTransaction(const DeviceTransaction&) = delete;
    DeviceTransaction& operator=(const DeviceTransaction&) = delete;

private:
    std::lock_guard<std::recursive_mutex> m_lock;
    std::atomic<bool>& m_busy;
    bool m_previous;
};
