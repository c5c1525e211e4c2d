#pragma once
// The switches and values the main frame reads when it is constructed: from the
// system settings (SysSetting.xml), the user settings (userdata/UserSetting.xml) and
// runinfo.ini. "User, then system" asks the system file only for a key that the
// user file does not have. Every comparison is exact and case-sensitive; a missing
// key, or a missing settings service, keeps the default.

#include "Ostrelle/settings/RunInfoFile.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ostrelle {

struct FrameSettings {
    bool dviIcon = false;           // Customize/Enable_dvi_Icon (system) == "true"
    bool timedExit = false;         // StartupParameter/TimedExit (user) == "true"
    int exitTime = 0;               // StartupParameter/ExitTime (user), minutes
    bool fixLum = false;            // FixLum/Enable (user, then system) == "True"
    bool timerLum = false;          // TimerLum/Enable (user, then system) == "True"
    int16_t fixLumRed = 128;        // FixLum/Red, Green, Blue (user, then system)
    int16_t fixLumGreen = 128;
    int16_t fixLumBlue = 128;
    bool autoSwitchScreen = false;  // AutoSwitchScreen/val (user) == "on"
    bool monitorEnabled = true;     // runinfo [monitor] monitor != "false"
};

std::optional<std::wstring> ReadUserValue(const wchar_t* section, const wchar_t* key);
std::optional<std::wstring> ReadSystemValue(const wchar_t* section, const wchar_t* key);
// The user value when the user file has the key, else the system value.
std::optional<std::wstring> ReadUserThenSystemValue(const wchar_t* section, const wchar_t* key);
// A "user, then system" switch that is on only for the text "true".
bool ReadStartupSwitch(const wchar_t* key);

FrameSettings ReadFrameSettings(const RunInfoFile& runInfo);

}  // namespace ostrelle
