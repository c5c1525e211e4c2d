#pragma once
// Commands that act on the whole screen of one controller at once: the automatic
// power command of the command pipe, the display switch of receiving card 0 while
// the controller is made current, the control parameter of the current port's
// cards, and the display byte of every box. Each holds the device lock with the
// busy flag set for its transaction.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

class ILinkSettingsStore;
class MCBLinkCore;
class PowerCardControl;

class ScreenWideCommands {
public:
    ScreenWideCommands(MCBLinkCore& core, uint16_t& currentPort, PowerCardControl& power)
        : m_core(core), m_currentPort(currentPort), m_power(power)
    {
    }

    // 0 / 1: picture output of every card off / on (only when it changes); 2 / 3:
    // the power card off / on; other values do nothing. 1, except 0 when the power
    // card was to be switched and the switch failed (no power card on either port).
    int ApplyAutoPowerCommand(int value);
    bool ImageEnabled() const { return m_imageEnabled; }
    // The last command's value (-1 before the first): the power patrol of the
    // detection thread keeps the power card at 2 / 3.
    int LastAutoPowerValue() const { return m_lastAutoPower.load(); }

    // Start (non-zero): finds the port on which receiving card 0 answers, makes it
    // current and switches the card's display mode; the busy flag then stays set
    // until the end call (0), which switches back and always returns 0. A start
    // that finds no port returns 0 with the busy flag cleared again.
    int SwitchDisplayOnAnsweringPort(int flag);
    // Runs under the caller's lock.
    bool SwitchDisplayMode(int flag);

    // Writes the 8 bytes to the current port's cards. With "TRACE" / "PrintFile"
    // "True" it also dumps "SDRAMepcontrolparameter.data": the card's 128-byte
    // information block when "TRACE" / "ReadSDRAM" is "True" and it was read, else
    // the 8 bytes; into "TRACE" / "Path" when that folder exists, else "Log/" in
    // the module folder.
    int ApplyControlParameter(const uint8_t* parameter8);
    // Without a store no dump is written.
    void SetTraceSettings(ILinkSettingsStore* settings, std::string moduleFolder)
    {
        m_traceSettings = settings;
        m_moduleFolder = std::move(moduleFolder);
    }
    // Display byte 10 (non-zero flag) or 0 in every box record, then the device data saved.
    int SetAllBoxesDisplayFlag(int flag, const std::function<void()>& saveDeviceData);

private:
    MCBLinkCore& m_core;
    uint16_t& m_currentPort;
    PowerCardControl& m_power;
    bool m_imageEnabled = true;
    std::atomic<int> m_lastAutoPower{-1};
    ILinkSettingsStore* m_traceSettings = nullptr;
    std::string m_moduleFolder;

    void DumpControlParameter(const uint8_t* parameter8);
};
