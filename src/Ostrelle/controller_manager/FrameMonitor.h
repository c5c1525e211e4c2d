#pragma once
// The monitor worker of the main window: runs CDeviceMonitor on a thread of its own
// with the real clock, keeps the frame's copy of the sending cards (under its lock)
// and hands what the status bar shows to the window's thread.

#include "Ostrelle/controller_manager/DeviceMonitor.h"
#include "Ostrelle/controller_manager/StatusBarModel.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ostrelle {

class CFrameCore;

class CFrameMonitor final : private IMonitorFrame {
public:
    struct Hooks {
        // Queues a task to the window's thread.
        std::function<void(std::function<void()>)> toWindow;
        // On the window's thread: a record changed what the status bar shows.
        std::function<void(const DeviceStatusRecord&)> statusChanged;
        // On the window's thread: the timed exit fell due.
        std::function<void()> timedExit;
    };

    CFrameMonitor(CFrameCore& core, IControllerPipes& pipes, Hooks hooks);
    ~CFrameMonitor();
    CFrameMonitor(const CFrameMonitor&) = delete;
    CFrameMonitor& operator=(const CFrameMonitor&) = delete;

    void Start();
    // Signals the worker and waits for it.
    void Stop();
    bool Running() const { return m_thread.joinable(); }

    // The frame's copy of the sending cards, taken under the lock.
    std::vector<DeviceStatusEntry> Devices() const;
    size_t DeviceCount() const;

private:
    MonitorSettings Settings() override;
    void ApplyDeviceStatus(const DeviceStatusRecord& record) override;
    void SetManagerBusy(bool busy) override;
    void ClearDevices() override;
    void CloseForTimedExit() override;
    void Trace(const std::wstring& line) override;
    bool Wait(std::chrono::milliseconds time);

    CFrameCore& m_core;
    IControllerPipes& m_pipes;
    Hooks m_hooks;
    std::thread m_thread;
    mutable std::mutex m_mtxDevices;
    std::vector<DeviceStatusEntry> m_lstDevices;
    std::mutex m_stopMutex;
    std::condition_variable m_stopSignal;
    bool m_stop = false;
};

}  // namespace ostrelle
