/*
 * Turns texts from the user settings, the system settings and runinfo.ini into the switches and
 * numbers of FrameSettings. The lookups return an optional, which keeps a missing key apart from a
 * stored text; only a missing one falls through to the system file or leaves a numeric default in
 * place.
 */
#include "Ostrelle/settings/FrameSettings.h"

#include "common/SupportHelpers.h"

namespace ostrelle {

namespace {

constexpr int kBufferSize = 260;

using Reader = bool (*)(const wchar_t*, const wchar_t*, wchar_t*, int);

// Adapts a reader that fills a buffer and returns a bool to an optional string; false becomes
// nullopt.
std::optional<std::wstring> ReadWith(Reader reader, const wchar_t* section, const wchar_t* key)
{
    wchar_t buffer[kBufferSize] = {};
    if (!reader(section, key, buffer, kBufferSize))
        return std::nullopt;
    // Ends the text in the last slot whatever the reader wrote, so at most 259 characters come
    // back.
    buffer[kBufferSize - 1] = L'\0';
    return std::wstring(buffer);
}

bool Equals(const std::optional<std::wstring>& value, const wchar_t* expected)
{
    return value && *value == expected;
}

// Without the key the caller's default stays (128 for the three colours), but a stored text
// without digits gives 0.
void ReadColour(const wchar_t* key, int16_t& value)
{
    if (const auto text = ReadUserThenSystemValue(L"FixLum", key))
        value = static_cast<int16_t>(ParseDecimal(*text));
}

}  // namespace

std::optional<std::wstring> ReadUserValue(const wchar_t* section, const wchar_t* key)
{
    return ReadWith(&ReadUserSetting, section, key);
}

std::optional<std::wstring> ReadSystemValue(const wchar_t* section, const wchar_t* key)
{
    return ReadWith(&ReadSystemSetting, section, key);
}

std::optional<std::wstring> ReadUserThenSystemValue(const wchar_t* section, const wchar_t* key)
{
    // A user value wins by being there, even if its text is not one the caller accepts; the system
    // value is then not asked.
    if (auto user = ReadUserValue(section, key))
        return user;
    return ReadSystemValue(section, key);
}

bool ReadStartupSwitch(const wchar_t* key) { return Equals(ReadUserThenSystemValue(L"StartupParameter", key), L"true"); }

FrameSettings ReadFrameSettings(const RunInfoFile& runInfo)
{
    FrameSettings settings;
    settings.dviIcon = Equals(ReadSystemValue(L"Customize", L"Enable_dvi_Icon"), L"true");
    settings.timedExit = Equals(ReadUserValue(L"StartupParameter", L"TimedExit"), L"true");
    if (const auto minutes = ReadUserValue(L"StartupParameter", L"ExitTime"))
        settings.exitTime = ParseDecimal(*minutes);
    // These two switches need a capital T: "true" leaves them off, whereas the start-up switches
    // need "true" in lower case.
    settings.fixLum = Equals(ReadUserThenSystemValue(L"FixLum", L"Enable"), L"True");
    settings.timerLum = Equals(ReadUserThenSystemValue(L"TimerLum", L"Enable"), L"True");
    ReadColour(L"Red", settings.fixLumRed);
    ReadColour(L"Green", settings.fixLumGreen);
    ReadColour(L"Blue", settings.fixLumBlue);
    // Works the other way round from the switches above: only the exact text "false" turns it off,
    // so "False" or a missing key leaves it on.
    settings.monitorEnabled = runInfo.Read(L"monitor", L"monitor", L"true") != L"false";
    settings.autoSwitchScreen = Equals(ReadUserValue(L"AutoSwitchScreen", L"val"), L"on");
    return settings;
}

}  // namespace ostrelle
