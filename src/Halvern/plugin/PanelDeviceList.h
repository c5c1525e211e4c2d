#pragma once
// The controllers the main panel lists, in arrival order, for the pipe commands:
// the list is guarded by its own lock and handed out as a copy, so that a command
// works on its controllers without holding the lock that arrival and removal take.

#include "Halvern/pipes/PipeDevices.h"

#include <mutex>

class PanelDeviceList final : public IPipeDeviceList {
public:
    std::vector<PipeDevicePtr> Snapshot() override;
    void SetCurrentDevice(const PipeDevicePtr& device) override;

    void Add(const PipeDevicePtr& device);
    // Removes the device; the current device is forgotten when it was that one.
    void Remove(const PipeDevicePtr& device);
    // The current device while it is still listed, else null.
    PipeDevicePtr CurrentDevice();

private:
    std::mutex m_lock;
    std::vector<PipeDevicePtr> m_devices;
    PipeDevicePtr m_current;
};
