#include "Halvern/plugin/PanelBrightnessSettings.h"

#include "common/SupportHelpers.h"

#include <cwchar>

namespace {

PanelBrightnessSettings::Reader HostReader(bool user)
{
    return [user](const wchar_t* section, const wchar_t* key, std::wstring& value) {
        wchar_t buffer[260] = {};
        const bool read = user ? ReadUserSetting(section, key, buffer, 260) : ReadSystemSetting(section, key, buffer, 260);
        if (!read)
            return false;
        value = buffer;
        return true;
    };
}

}  // namespace

std::unique_ptr<PanelBrightnessSettings> PanelBrightnessSettings::FromHost()
{
    return std::make_unique<PanelBrightnessSettings>(
        HostReader(true), HostReader(false),
        [](const wchar_t* s, const wchar_t* k, const wchar_t* v) { return WriteUserSetting(s, k, v); });
}

PanelBrightnessSettings::PanelBrightnessSettings(Reader userSetting, Reader systemSetting, Writer writeUserSetting)
    : m_user(std::move(userSetting)), m_system(std::move(systemSetting)), m_write(std::move(writeUserSetting))
{
    std::wstring value;
    m_fixed = Read(L"FixLum", L"Enable", value) && value == L"True";
    m_timed = Read(L"TimerLum", L"Enable", value) && value == L"True";
    m_autoSwitch = m_user && m_user(L"AutoSwitchScreen", L"val", value) && value == L"on";
    const wchar_t* colours[3] = {L"Red", L"Green", L"Blue"};
    for (int i = 0; i < 3; ++i) {
        if (!Read(L"FixLum", colours[i], value))
            continue;
        wchar_t* end = nullptr;
        const long code = std::wcstol(value.c_str(), &end, 10);
        // A value that is no brightness code keeps the default.
        if (end != value.c_str() && *end == 0 && code >= 0 && code <= 255)
            m_codes[i] = static_cast<uint16_t>(code);
    }
}

bool PanelBrightnessSettings::Read(const wchar_t* section, const wchar_t* key, std::wstring& value) const
{
    return (m_user && m_user(section, key, value)) || (m_system && m_system(section, key, value));
}

void PanelBrightnessSettings::SetFixedBrightness(bool on, const std::array<uint16_t, 3>* codes)
{
    m_fixed = on;
    WriteTraceA({nullptr, -1, 4}, "m_bFixedLum = %d", on ? 1 : 0);
    if (!m_write)
        return;
    m_write(L"FixLum", L"Enable", on ? L"True" : L"False");
    if (!codes)
        return;
    const wchar_t* colours[3] = {L"Red", L"Green", L"Blue"};
    for (int i = 0; i < 3; ++i) {
        m_codes[i] = (*codes)[static_cast<size_t>(i)];
        m_write(L"FixLum", colours[i], std::to_wstring((*codes)[static_cast<size_t>(i)]).c_str());
    }
}

void PanelBrightnessSettings::SetTimedBrightness(bool on)
{
    m_timed = on;
    if (on)
        WriteTraceA({nullptr, -1, 4}, "m_bTimerLum = %d", 1);
    if (m_write)
        m_write(L"TimerLum", L"Enable", on ? L"True" : L"False");
}

void PanelBrightnessSettings::SetAutoSwitchScreen(bool on)
{
    m_autoSwitch = on;
    if (on)
        WriteTraceA({nullptr, -1, 4}, "m_bTimerACScreen = %d", 1);
    if (m_write)
        m_write(L"AutoSwitchScreen", L"val", on ? L"on" : L"off");
}
