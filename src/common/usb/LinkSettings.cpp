#include "common/usb/LinkSettings.h"

#include "common/SupportHelpers.h"

#include <cstdlib>
#include <cwchar>

namespace {

constexpr int kTextSize = 260;

// The setting's validated value, or its default when the key is missing.
int ReadRangedSetting(const wchar_t* section, const SettingRange& range)
{
    wchar_t buffer[kTextSize] = {};
    if (!ReadUserSetting(section, L"val", buffer, kTextSize))
        return range.defaultValue;
    buffer[kTextSize - 1] = L'\0';
    const ValidatedSetting result = ValidateSetting(buffer, range);
    if (result.outcome == ValidatedSetting::Outcome::Refused)
        WriteTraceA({nullptr, -1, TRACE_LEVEL_EXCEPTION}, "[%S] val=\"%S\" is not a whole number: %d kept", section,
                    buffer, result.value);
    else if (result.outcome == ValidatedSetting::Outcome::Clamped)
        WriteTraceA({nullptr, -1, TRACE_LEVEL_EXCEPTION}, "[%S] val=%S is outside %d-%d: %d used", section, buffer,
                    range.minimum, range.maximum, result.value);
    return result.value;
}

}  // namespace

ValidatedSetting ValidateSetting(const std::wstring& text, const SettingRange& range)
{
    const wchar_t* begin = text.c_str();
    while (*begin == L' ' || *begin == L'\t')
        ++begin;
    wchar_t* end = nullptr;
    const long long number = std::wcstoll(begin, &end, 10);
    const wchar_t* rest = end;
    while (*rest == L' ' || *rest == L'\t')
        ++rest;
    if (end == begin || *rest != L'\0')
        return {range.defaultValue, ValidatedSetting::Outcome::Refused};
    // Out of the range of long long saturates, and is clamped like any other number.
    if (number < range.minimum)
        return {range.minimum, ValidatedSetting::Outcome::Clamped};
    if (number > range.maximum)
        return {range.maximum, ValidatedSetting::Outcome::Clamped};
    return {static_cast<int>(number), ValidatedSetting::Outcome::Accepted};
}

LinkSettings ReadLinkSettings()
{
    LinkSettings settings;
    wchar_t buffer[kTextSize] = {};
    if (ReadUserSetting(L"usb_conn_timeout", L"enable", buffer, kTextSize))
        settings.usbTimeout.overrideEnabled = std::wcscmp(buffer, L"true") == 0;
    settings.usbTimeout.overrideMs = ReadRangedSetting(L"usb_conn_timeout", kUsbTimeoutRange);
    settings.answer.timeoutMs = ReadRangedSetting(L"rqx_time_out", kAnswerTimeoutRange);
    settings.answer.pollIntervalMs = ReadRangedSetting(L"rqx_sleep_time", kAnswerPollIntervalRange);
    return settings;
}
