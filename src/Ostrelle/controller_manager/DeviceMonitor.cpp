#include "Ostrelle/controller_manager/DeviceMonitor.h"

#include "Ostrelle/controller_manager/ControllerManager.h"

#include <algorithm>

namespace ostrelle {

using namespace std::chrono_literals;

int32_t ScheduleKey(int day, int hour, int minute)
{
    return (day << 24) | (hour << 16) | minute;
}

int32_t ScheduleKey(const std::tm& local)
{
    const int day = local.tm_wday == 0 ? 7 : local.tm_wday;  // Sunday is the 7th day
    return ScheduleKey(day, local.tm_hour, local.tm_min);
}

const PowerPlanItem* CurrentPowerPlanItem(const std::vector<PowerPlanItem>& plan, int32_t now)
{
    for (const PowerPlanItem& item : plan)
        if (item.begin <= now && now <= item.end)
            return &item;
    return nullptr;
}

const TimedBrightnessItem* CurrentTimedBrightness(const std::vector<TimedBrightnessItem>& items, int32_t now)
{
    for (const TimedBrightnessItem& item : items) {
        const int32_t begin = ScheduleKey(item.beginWeek, item.beginHour, item.beginMinute);
        const int32_t end = ScheduleKey(item.endWeek, item.endHour, item.endMinute);
        if (begin <= now && now <= end)
            return &item;
    }
    return nullptr;
}

CDeviceMonitor::CDeviceMonitor(IControllerPipes& pipes, IControllerManager* manager, IMonitorFrame& frame,
                               MonitorClock clock, std::chrono::system_clock::time_point started)
    : m_pipes(pipes), m_manager(manager), m_frame(frame), m_clock(std::move(clock)), m_started(started)
{
}

int32_t CDeviceMonitor::NowKey() const
{
    return ScheduleKey(m_clock.localTime(m_clock.now()));
}

void CDeviceMonitor::Run()
{
    for (;;) {
        if (m_clock.wait(500ms))
            return;
        m_lastApplied = DeviceStatusRecord{};
        m_frame.SetManagerBusy(false);
        m_frame.ApplyDeviceStatus(m_lastApplied);

        std::unique_ptr<IPipeConnection> status;
        for (int attempt = 0; attempt < kStatusTries && !status; ++attempt) {
            if (m_clock.wait(200ms))
                return;
            status = m_pipes.OpenStatus(100);
        }
        if (!status) {
            if (m_manager)
                m_manager->Terminate();
            if (m_clock.wait(500ms))
                return;
            if (m_manager)
                m_manager->Start();
            if (m_clock.wait(1000ms))
                return;
            continue;
        }
        if (Poll(*status) == PollEnd::Stopped)
            return;
    }
}

CDeviceMonitor::PollEnd CDeviceMonitor::Poll(IPipeConnection& status)
{
    for (;;) {
        if (m_clock.wait(200ms)) {
            m_frame.ClearDevices();
            return PollEnd::Stopped;
        }
        const MonitorSettings settings = m_frame.Settings();
        if (settings.timedExit && settings.exitTime > 0) {
            const auto now = m_clock.now();
            const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(now - m_started).count();
            if (minutes >= settings.exitTime && now >= settings.exitPostponedUntil) {
                m_frame.CloseForTimedExit();
                continue;
            }
        }
        std::vector<uint8_t> bytes;
        if (!status.Write(EncodeStatusQuery()) || !status.Read(kDeviceStatusRecordSize, bytes))
            return PollEnd::Reconnect;
        // A short record is refused like a failed read: the connection is dropped.
        const std::optional<DeviceStatusRecord> record = DecodeDeviceStatusRecord(bytes);
        if (!record)
            return PollEnd::Reconnect;
        if (!(*record == m_lastApplied)) {
            m_lastApplied = *record;
            ApplyFixedBrightness(*record, settings);
            m_frame.ApplyDeviceStatus(*record);
        }
        m_frame.SetManagerBusy(record->busy != 0);
        SyncSwitches(*record, settings);
        if (record->connected) {
            if (settings.autoSwitchScreen)
                ApplyPowerPlan(*record, settings);
            if (settings.timerLum)
                ApplyTimedBrightness(*record, settings);
        }
    }
}

void CDeviceMonitor::SyncSwitches(const DeviceStatusRecord& record, const MonitorSettings& settings)
{
    if (!record.connected)
        return;
    if (record.autoSwitchScreen != settings.autoSwitchScreen)
        SendPipeCommand(m_pipes,
                        EncodeBareCommand(settings.autoSwitchScreen ? halvernpipe::PIPE_CMD_AUTO_SWITCH_SCREEN_ON
                                                                    : halvernpipe::PIPE_CMD_AUTO_SWITCH_SCREEN_OFF),
                        1000, false);
    if ((record.timerLumEnabled != 0) != settings.timerLum)
        SendPipeCommand(m_pipes,
                        EncodeBareCommand(settings.timerLum ? halvernpipe::PIPE_CMD_TIMER_LUM_ON
                                                            : halvernpipe::PIPE_CMD_TIMER_LUM_OFF),
                        1000, false);
}

void CDeviceMonitor::ApplyFixedBrightness(const DeviceStatusRecord& record, const MonitorSettings& settings)
{
    if (!record.connected || settings.timerLum)
        return;
    const bool differs = (record.fixLumEnabled != 0) != settings.fixLum || record.fixLumRed != settings.fixLumRed ||
                         record.fixLumGreen != settings.fixLumGreen || record.fixLumBlue != settings.fixLumBlue;
    if (!differs)
        return;
    SendPipeCommand(m_pipes,
                    settings.fixLum ? EncodeFixedLumOn(settings.fixLumRed, settings.fixLumGreen, settings.fixLumBlue)
                                    : EncodeBareCommand(halvernpipe::PIPE_CMD_FIXED_LUM_OFF),
                    500, false);
}

void CDeviceMonitor::ApplyPowerPlan(const DeviceStatusRecord& record, const MonitorSettings& settings)
{
    const PowerPlanItem* item = CurrentPowerPlanItem(settings.powerPlan, NowKey());
    if (!item)
        return;
    const auto used = record.devices.begin() + record.deviceCount;
    const bool allAgree = std::all_of(record.devices.begin(), used, [&](const DeviceStatusEntry& entry) {
        return entry.display == item->switchValue;
    });
    if (allAgree)
        return;
    std::vector<uint8_t> reply;
    if (SendPipeCommand(m_pipes, EncodeAutoPowerAll(static_cast<uint32_t>(item->switchValue)), 1000, true, &reply) &&
        ReplyDone(reply, kReplyAutoPower))
        m_frame.Trace(L"调节成功");
}

void CDeviceMonitor::ApplyTimedBrightness(const DeviceStatusRecord& record, const MonitorSettings& settings)
{
    const TimedBrightnessItem* item = CurrentTimedBrightness(settings.timedBrightness, NowKey());
    if (!item)
        return;
    const auto used = record.devices.begin() + record.deviceCount;
    const bool anyDiffers = std::any_of(record.devices.begin(), used, [&](const DeviceStatusEntry& entry) {
        const auto& b = entry.brightness;
        if (b[0] == 0 && b[1] == 0 && b[2] == 0)
            return false;
        return b[0] != static_cast<uint16_t>(item->red) || b[1] != static_cast<uint16_t>(item->green) ||
               b[2] != static_cast<uint16_t>(item->blue);
    });
    if (!anyDiffers)
        return;
    std::vector<uint8_t> reply;
    SendPipeCommand(m_pipes,
                    EncodeSetAllBrightness(static_cast<uint16_t>(item->red), static_cast<uint16_t>(item->green),
                                           static_cast<uint16_t>(item->blue)),
                    1000, true, &reply);
}

}  // namespace ostrelle
