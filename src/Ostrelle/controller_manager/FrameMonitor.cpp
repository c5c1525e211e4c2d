#include "Ostrelle/controller_manager/FrameMonitor.h"

#include "Ostrelle/FrameCore.h"
#include "common/SupportHelpers.h"
#include "platform/CodePage.h"

namespace ostrelle {

CFrameMonitor::CFrameMonitor(CFrameCore& core, IControllerPipes& pipes, Hooks hooks)
    : m_core(core), m_pipes(pipes), m_hooks(std::move(hooks))
{
}

CFrameMonitor::~CFrameMonitor() { Stop(); }

void CFrameMonitor::Start()
{
    if (m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stop = false;
    }
    MonitorClock clock;
    clock.now = [this] { return m_core.Now(); };
    clock.localTime = [](std::chrono::system_clock::time_point at) {
        const std::time_t t = std::chrono::system_clock::to_time_t(at);
        std::tm local{};
        localtime_r(&t, &local);
        return local;
    };
    clock.wait = [this](std::chrono::milliseconds time) { return Wait(time); };
    const auto started = m_core.StartTime();
    m_thread = std::thread([this, clock, started] {
        CDeviceMonitor(m_pipes, m_core.ControllerManager(), *this, clock, started).Run();
    });
}

void CFrameMonitor::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stop = true;
    }
    m_stopSignal.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool CFrameMonitor::Wait(std::chrono::milliseconds time)
{
    std::unique_lock<std::mutex> lock(m_stopMutex);
    return m_stopSignal.wait_for(lock, time, [this] { return m_stop; });
}

std::vector<DeviceStatusEntry> CFrameMonitor::Devices() const
{
    std::lock_guard<std::mutex> lock(m_mtxDevices);
    return m_lstDevices;
}

size_t CFrameMonitor::DeviceCount() const
{
    std::lock_guard<std::mutex> lock(m_mtxDevices);
    return m_lstDevices.size();
}

MonitorSettings CFrameMonitor::Settings()
{
    const FrameSettings settings = m_core.Settings();
    MonitorSettings out;
    out.timedExit = settings.timedExit;
    out.exitTime = settings.exitTime;
    out.exitPostponedUntil = m_core.TimedExitPostponedUntil();
    out.timerLum = m_core.TimerLum();
    out.fixLum = settings.fixLum;
    out.fixLumRed = static_cast<uint16_t>(settings.fixLumRed);
    out.fixLumGreen = static_cast<uint16_t>(settings.fixLumGreen);
    out.fixLumBlue = static_cast<uint16_t>(settings.fixLumBlue);
    out.autoSwitchScreen = static_cast<uint32_t>(m_core.AutoSwitchScreenValue());
    out.powerPlan = m_core.PowerPlan();
    out.timedBrightness = m_core.TimedBrightness();
    return out;
}

void CFrameMonitor::ApplyDeviceStatus(const DeviceStatusRecord& record)
{
    {
        std::lock_guard<std::mutex> lock(m_mtxDevices);
        MergeDevices(m_lstDevices, record);
    }
    if (m_hooks.toWindow && m_hooks.statusChanged)
        m_hooks.toWindow([this, record] { m_hooks.statusChanged(record); });
}

void CFrameMonitor::SetManagerBusy(bool busy) { m_core.SetManagerBusy(busy); }

void CFrameMonitor::ClearDevices()
{
    std::lock_guard<std::mutex> lock(m_mtxDevices);
    m_lstDevices.clear();
}

void CFrameMonitor::CloseForTimedExit()
{
    if (m_hooks.toWindow && m_hooks.timedExit)
        m_hooks.toWindow([this] { m_hooks.timedExit(); });
}

void CFrameMonitor::Trace(const std::wstring& line)
{
    WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_INFO}, "%s", platform::WideToUtf8(line).c_str());
}

}  // namespace ostrelle
