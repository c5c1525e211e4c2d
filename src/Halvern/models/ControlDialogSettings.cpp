/*
 * Looks each setting up as text through small helpers, each tied to one scope order, and converts
 * the text to a switch or a number. Where a lookup fails, the default from the struct stays in
 * force. ForLinkCore then copies out the part the link core is made with.
 */
#include "Halvern/models/ControlDialogSettings.h"

#include "common/SupportHelpers.h"

#include <cwchar>
#include <optional>

namespace {

constexpr int kLength = 260;

std::optional<std::wstring> System(const wchar_t* section, const wchar_t* key)
{
    wchar_t text[kLength] = {};
    if (!ReadSystemSetting(section, key, text, kLength))
        return std::nullopt;
    return std::wstring(text);
}

std::optional<std::wstring> User(const wchar_t* section, const wchar_t* key)
{
    wchar_t text[kLength] = {};
    if (!ReadUserSetting(section, key, text, kLength))
        return std::nullopt;
    return std::wstring(text);
}

std::optional<std::wstring> UserThenSystem(const wchar_t* section, const wchar_t* key)
{
    // A user value wins even when its text is empty or not a valid switch; the system settings are
    // asked only when the user read fails.
    if (auto value = User(section, key))
        return value;
    return System(section, key);
}

bool IsTrue(const std::optional<std::wstring>& value)
{
    // An absent value counts as off. The match is exact, so "True" and "1" are off too.
    return value && *value == L"true";
}

}  // namespace

ControlDialogSettings ControlDialogSettings::Read()
{
    ControlDialogSettings s;
    s.writeFlashDetectData = IsTrue(System(L"wirte_flash_detect_data", L"enable"));
    s.pixelColorCorrect = IsTrue(UserThenSystem(L"pixel_color_correct", L"enable"));
    const wchar_t* keys[4] = {L"val_bg", L"val_gb", L"val_gr", L"val_rg"};
    // The key order fixes the slots: val_gr, the third key, lands in pixelCorrect[2].
    for (size_t i = 0; i < 4; ++i)
        if (auto value = UserThenSystem(L"pixel_color_correct", keys[i]))
            s.pixelCorrect[i] = static_cast<uint8_t>(std::wcstoul(value->c_str(), nullptr, 10));
    if (auto value = System(L"rqx_time_out", L"val"))
        s.timing.timeoutMs = static_cast<int>(std::wcstol(value->c_str(), nullptr, 10));
    if (auto value = System(L"rqx_sleep_time", L"val"))
        s.timing.pollIntervalMs = static_cast<int>(std::wcstol(value->c_str(), nullptr, 10));
    WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_INFO}, "rqx_time_out=%d", s.timing.timeoutMs);
    WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_INFO}, "rqx_sleep_time=%d", s.timing.pollIntervalMs);
    s.detectMultiCard = IsTrue(UserThenSystem(L"detect_muti_card", L"val"));
    s.detectStandbyImageData = IsTrue(UserThenSystem(L"detect_standbyimage_data", L"val"));
    s.detectBpvData = IsTrue(UserThenSystem(L"detect_bpv_data", L"val"));
    WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_INFO},
                "detect_muti_card=%d  , detect_standbyimage_data=%d , detect_bpv_data=%d", s.detectMultiCard ? 1 : 0,
                s.detectStandbyImageData ? 1 : 0, s.detectBpvData ? 1 : 0);
    // Any nonzero number means on, and text without a leading number parses as 0, so off. An
    // absent key keeps the default, which is on.
    if (auto value = User(L"FLASH", L"AutoSaveData"))
        s.autoSaveData = std::wcstol(value->c_str(), nullptr, 10) != 0;
    if (auto value = User(L"FLASH", L"AutoSaveStartSettingData"))
        s.autoSaveStartSetting = std::wcstol(value->c_str(), nullptr, 10) != 0;
    return s;
}

LinkCoreSettings ControlDialogSettings::ForLinkCore() const
{
    LinkCoreSettings settings;
    settings.timing = timing;
    // The flash-detect switch is what decides whether the link core uses extended blocks.
    settings.extendedBlocks = writeFlashDetectData;
    return settings;
}
