#pragma once
// The controller dialog's commands that reach beyond the box grid: the screen-wide
// commands of the command pipe (automatic power, display switch, control parameter,
// display byte of every box, the driver data pushed into the cards' SDRAM), the
// power card and the monitoring card with the automatic brightness, and the
// detection-cycle step that patrols both special cards. All of them share the
// dialog's current port.

#include "Halvern/carddata/DriverSdramTransfer.h"
#include "Halvern/detect/EnvironmentMonitor.h"
#include "Halvern/detect/PowerCardControl.h"
#include "Halvern/models/ScreenWideCommands.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ILinkClock;
class ILinkSettingsStore;
class IScreenDataSource;
class MCBLinkCore;
struct AutoBrightnessRow;

struct ControlDialogCommandHooks {
    std::function<int()> saveDeviceData;
    // Stores an automatic brightness for both ports in the sending card; may be empty.
    std::function<void(const std::array<uint8_t, 3>&)> saveSenderBrightness;
    ILinkSettingsStore* traceSettings = nullptr;  // the "TRACE" switches; null: no dumps
    std::string moduleFolder;                    // ends with '/'
    std::wstring unknownText = L"Unknown";
};

class ControlDialogCommands {
public:
    ControlDialogCommands(MCBLinkCore& core, IScreenDataSource& screenData, ILinkClock& clock,
                          ControlDialogCommandHooks hooks);
    ControlDialogCommands(const ControlDialogCommands&) = delete;
    ControlDialogCommands& operator=(const ControlDialogCommands&) = delete;

    ScreenWideCommands& ScreenWide() { return m_screenWide; }
    PowerCardControl& PowerCard() { return m_power; }
    EnvironmentMonitor& Environment() { return m_environment; }
    uint16_t CurrentPort() const { return m_currentPort; }

    int SendDataToCard(const std::wstring& driverPath) { return m_transfer.SendDataToCard(driverPath); }
    // Sets every box's display byte and saves the device data.
    int SetAllBoxesDisplayFlag(int flag);
    // The rows of the device data file: light from value3 to value4 gives the
    // brightness percentage value1 after value2 readings. Any non-zero enable
    // value switches it on.
    void SetAutoBrightness(uint32_t enable, const std::vector<AutoBrightnessRow>& rows);
    // The detection-cycle step: the power card patrol, then the monitoring card.
    // `codes` are the current three brightness codes.
    void PatrolSpecialCards(bool monitoring, bool powerPatrol, int displayState, const std::array<uint8_t, 3>& codes);
    // The dialog's own detection-cycle steps, run by its link thread on every cycle:
    // the power card read and, with the power patrol on, switched to the last
    // automatic power command (2 off, 3 on; none before the first command, so a
    // switch by hand stays); the monitoring card read into the environment texts
    // and the automatic brightness.
    void PatrolPowerCard();
    void ReadEnvironmentMonitor(const std::array<uint8_t, 3>& codes);
    // The power patrol switch, on from the start: while it is on the power card
    // dialog shows the card's outputs and switches them by hand.
    bool PowerPatrolEnabled() const { return m_powerPatrol; }

private:
    void ApplyAutoBrightness(uint8_t code);

    MCBLinkCore& m_core;
    ControlDialogCommandHooks m_hooks;
    uint16_t m_currentPort = 0;
    const bool m_powerPatrol = true;
    PowerCardControl m_power;
    EnvironmentMonitor m_environment;
    ScreenWideCommands m_screenWide;
    DriverSdramTransfer m_transfer;
};
