#pragma once
// The main panel's fixed-brightness, timed-brightness and automatic screen-switch
// settings: read at start from the user settings (then the system settings), and
// written back to the user settings when a pipe command changes them.
//
//   "FixLum"/"Enable" "True"/"False", "FixLum"/"Red", "Green", "Blue" (decimal)
//   "TimerLum"/"Enable" "True"/"False"
//   "AutoSwitchScreen"/"val" "on"/"off" (user settings only)

#include "Halvern/pipes/PipeDevices.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class PanelBrightnessSettings final : public IPipePanelSettings {
public:
    // Reads a key into `value`; false when it is missing.
    using Reader = std::function<bool(const wchar_t* section, const wchar_t* key, std::wstring& value)>;
    using Writer = std::function<bool(const wchar_t* section, const wchar_t* key, const wchar_t* value)>;

    PanelBrightnessSettings(Reader userSetting, Reader systemSetting, Writer writeUserSetting);
    // The settings through the host's settings service.
    static std::unique_ptr<PanelBrightnessSettings> FromHost();

    bool FixedBrightness() const override { return m_fixed; }
    void SetFixedBrightness(bool on, const std::array<uint16_t, 3>* codes) override;
    void SetTimedBrightness(bool on) override;
    void SetAutoSwitchScreen(bool on) override;

    bool TimedBrightness() const { return m_timed; }
    bool AutoSwitchScreen() const { return m_autoSwitch; }
    std::array<uint16_t, 3> FixedCodes() const { return {m_codes[0], m_codes[1], m_codes[2]}; }

private:
    bool Read(const wchar_t* section, const wchar_t* key, std::wstring& value) const;

    Reader m_user;
    Reader m_system;
    Writer m_write;
    std::atomic<bool> m_fixed{false};
    std::atomic<bool> m_timed{false};
    std::atomic<bool> m_autoSwitch{false};
    std::atomic<uint16_t> m_codes[3] = {128, 128, 128};
};
