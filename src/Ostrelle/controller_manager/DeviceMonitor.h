#pragma once
// The monitor of the controller manager: polls its status pipe, hands every changed
// status record to the frame, restarts the controller manager when its pipe stays
// away, ends the player when the timed exit falls due, and keeps the controller
// manager's switches and schedules in step with the player's.
//
// Every wait is a wait on the stop signal: the waiter answers true when the stop was
// asked for, and the monitor then returns at once. Tests give a waiter that moves a
// fake clock instead of sleeping.

#include "Ostrelle/controller_manager/ControllerPipeRecords.h"
#include "Ostrelle/controller_manager/ControllerPipes.h"
#include "Ostrelle/settings/FrameSchedules.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

namespace ostrelle {

class IControllerManager;

// What the monitor reads of the frame on every poll.
struct MonitorSettings {
    bool timedExit = false;
    int exitTime = 0;  // minutes
    // A timed exit the closing questions kept the window from waits until then.
    std::chrono::system_clock::time_point exitPostponedUntil{};
    bool timerLum = false;
    bool fixLum = false;
    uint16_t fixLumRed = 0, fixLumGreen = 0, fixLumBlue = 0;
    uint32_t autoSwitchScreen = 0;
    std::vector<PowerPlanItem> powerPlan;
    std::vector<TimedBrightnessItem> timedBrightness;
};

class IMonitorFrame {
public:
    virtual ~IMonitorFrame() = default;
    virtual MonitorSettings Settings() = 0;
    // The status bar and device list update of a changed (or the zero) record.
    virtual void ApplyDeviceStatus(const DeviceStatusRecord& record) = 0;
    virtual void SetManagerBusy(bool busy) = 0;
    virtual void ClearDevices() = 0;
    // The timed exit: closing asks nothing.
    virtual void CloseForTimedExit() = 0;
    virtual void Trace(const std::wstring& line) = 0;
};

struct MonitorClock {
    std::function<std::chrono::system_clock::time_point()> now;
    // The local time of a moment (weekday and time of day for the schedules).
    std::function<std::tm(std::chrono::system_clock::time_point)> localTime;
    // Waits up to the time given for the stop signal; true when it came.
    std::function<bool(std::chrono::milliseconds)> wait;
};

// (day << 24) | (hour << 16) | minute, day 1 (Monday) to 7 (Sunday).
int32_t ScheduleKey(const std::tm& local);
int32_t ScheduleKey(int day, int hour, int minute);

// The first power-plan item whose start key <= now <= end key; null for none.
const PowerPlanItem* CurrentPowerPlanItem(const std::vector<PowerPlanItem>& plan, int32_t now);
// The first timed-brightness item in force; null for none.
const TimedBrightnessItem* CurrentTimedBrightness(const std::vector<TimedBrightnessItem>& items, int32_t now);

class CDeviceMonitor {
public:
    CDeviceMonitor(IControllerPipes& pipes, IControllerManager* manager, IMonitorFrame& frame, MonitorClock clock,
                   std::chrono::system_clock::time_point started);

    // Runs the cycles until the stop signal.
    void Run();

    // The parts of a poll, on their own for the tests.
    void ApplyFixedBrightness(const DeviceStatusRecord& record, const MonitorSettings& settings);
    void ApplyPowerPlan(const DeviceStatusRecord& record, const MonitorSettings& settings);
    void ApplyTimedBrightness(const DeviceStatusRecord& record, const MonitorSettings& settings);

    static constexpr int kStatusTries = 3;

private:
    enum class PollEnd { Stopped, Reconnect };
    PollEnd Poll(IPipeConnection& status);
    void SyncSwitches(const DeviceStatusRecord& record, const MonitorSettings& settings);
    int32_t NowKey() const;

    IControllerPipes& m_pipes;
    IControllerManager* m_manager;
    IMonitorFrame& m_frame;
    MonitorClock m_clock;
    std::chrono::system_clock::time_point m_started;
    DeviceStatusRecord m_lastApplied;
};

}  // namespace ostrelle
