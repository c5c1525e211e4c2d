#pragma once
// The main frame's core: its settings, schedules and flags, and its notification
// sink. It exists from the first need of the frame (the first query for the sink,
// RunModal or Create) until the plug-in is released, and may be asked from any
// thread; the window (CMainFrame) attaches itself as the view while it exists.
// Notifications that act on the window reach it only on the window's thread.

#include "Ostrelle/IFrameView.h"
#include "Ostrelle/controller_manager/ControllerManager.h"
#include "Ostrelle/settings/FrameSchedules.h"
#include "Ostrelle/settings/FrameSettings.h"
#include "common/PluginInterfaces.h"
#include "platform/JThread.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ostrelle {

class CFrameCore final : public INotifySink {
public:
    // Reads the settings and the schedules of the program folder and, when the
    // monitor is enabled and the controller manager does not run, starts it.
    // `manager` may be null (nothing to start).
    explicit CFrameCore(std::unique_ptr<IControllerManager> manager);
    ~CFrameCore();
    CFrameCore(const CFrameCore&) = delete;
    CFrameCore& operator=(const CFrameCore&) = delete;

    // INotifySink: always 0.
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;

    void AttachView(IFrameView* view);
    void DetachView();

    // Clears and reloads the plan; the caller holds ScheduleLock() once workers run.
    void LoadPowerPlanFile();
    void LoadTimedBrightnessFile();

    // Snapshots, safe from any thread.
    FrameSettings Settings() const;
    std::vector<PowerPlanItem> PowerPlan() const;
    std::vector<TimedBrightnessItem> TimedBrightness() const;
    bool AutoSwitchScreen() const;
    // The switching value as last set (1 on, 0 off; 16405 stores any value it carries).
    int AutoSwitchScreenValue() const;
    bool TimerLum() const;
    int ScreenIndex() const;
    std::chrono::system_clock::time_point StartTime() const { return m_timeStart; }
    // The time the timed exit counts by, from any thread: the system clock unless a
    // test gives one of its own.
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    std::chrono::system_clock::time_point Now() const;
    void SetClock(Clock clock);
    // A timed exit the closing questions kept the window from (Cancel, a failed save)
    // waits until `until`, or until the timed exit is set anew (notification 20493).
    void PostponeTimedExit(std::chrono::system_clock::time_point until);
    // The end of the postponement; the epoch when none is in force.
    std::chrono::system_clock::time_point TimedExitPostponedUntil() const;

    bool ShowLayout() const;
    void SetShowLayout(bool shown);
    std::string HostedClsid() const;
    void SetHostedClsid(const std::string& clsid);
    bool ManagerBusy() const;
    void SetManagerBusy(bool busy);

    JMutex& ScheduleLock() { return m_mtxSchedule; }
    IControllerManager* ControllerManager() const { return m_manager.get(); }

private:
    // Runs `task` on the window's thread; nothing when no window is attached.
    void OnWindowThread(std::function<void(IFrameView&)> task);
    void HandleEditorState(int msg);

    std::unique_ptr<IControllerManager> m_manager;
    std::chrono::system_clock::time_point m_timeStart;

    mutable std::mutex m_stateMutex;  // the flags and values outside the schedule lock
    Clock m_clock;
    FrameSettings m_settings;
    std::chrono::system_clock::time_point m_exitPostponedUntil{};
    bool m_showLayout = false;
    bool m_managerBusy = false;
    std::string m_hostedClsid;
    int m_screenIndex = -1;

    mutable JMutex m_mtxSchedule;  // the power plan, automatic switching and timed brightness
    std::vector<PowerPlanItem> m_vecPowerPlan;
    std::vector<TimedBrightnessItem> m_lstTimerLum;
    int m_autoSwitchScreen = 0;
    bool m_timerLum = false;

    std::recursive_mutex m_viewMutex;  // guards m_view while work is handed to the window
    IFrameView* m_view = nullptr;
};

}  // namespace ostrelle
