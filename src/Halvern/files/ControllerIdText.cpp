/*
 * Formats bytes 1 to 6 of a device key as hex text and builds section and file names from it.
 * Bytes 0 and 7 take no part, so keys that differ only there share their names. The wide forms are
 * widened from the narrow ones, so both always agree.
 */
#include "Halvern/files/ControllerIdText.h"

#include <cstdio>
#include <filesystem>

std::string ControllerIdTextA(const std::array<uint8_t, 8>& deviceKey)
{
    char text[16] = {};
    // Twelve digits and the terminator fit the 16 characters. Key bytes 01 23 00 0A 45 06 give
    // "0123000A4506".
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", deviceKey[1], deviceKey[2], deviceKey[3], deviceKey[4],
                  deviceKey[5], deviceKey[6]);
    return text;
}

std::string LegacyControllerIdTextA(const std::array<uint8_t, 8>& deviceKey)
{
    char text[16] = {};
    // The same bytes 01 23 00 0A 45 06 give "1230A456" here, so the length varies with the key.
    std::snprintf(text, sizeof text, "%X%X%X%X%X%X", deviceKey[1], deviceKey[2], deviceKey[3], deviceKey[4],
                  deviceKey[5], deviceKey[6]);
    return text;
}

namespace {

// Widening character by character is enough because the texts hold only hex digits.
std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

}  // namespace

std::wstring ControllerIdText(const std::array<uint8_t, 8>& deviceKey) { return Widen(ControllerIdTextA(deviceKey)); }

std::wstring LegacyControllerIdText(const std::array<uint8_t, 8>& deviceKey)
{
    return Widen(LegacyControllerIdTextA(deviceKey));
}

std::wstring ControllerIdDisplayText(const std::array<uint8_t, 8>& deviceKey)
{
    return Widen(LegacyControllerIdTextA(deviceKey));
}

std::wstring ControllerSection(const std::array<uint8_t, 8>& deviceKey, const wchar_t* suffix)
{
    return L"TQX_" + ControllerIdText(deviceKey) + L"_" + suffix;
}

std::wstring LegacyControllerSection(const std::array<uint8_t, 8>& deviceKey, const wchar_t* suffix)
{
    return L"TQX_" + LegacyControllerIdText(deviceKey) + L"_" + suffix;
}

std::string ControllerFile(const std::string& folder, const std::array<uint8_t, 8>& deviceKey, const char* suffix)
{
    return folder + ControllerIdTextA(deviceKey) + suffix;
}

std::string ExistingControllerFile(const std::string& folder, const std::array<uint8_t, 8>& deviceKey, const char* suffix)
{
    const std::string padded = ControllerFile(folder, deviceKey, suffix);
    std::error_code error;
    if (std::filesystem::exists(padded, error))
        return padded;
    const std::string legacy = folder + LegacyControllerIdTextA(deviceKey) + suffix;
    // When neither file exists the padded name is returned, so the caller gets the name to create.
    // A failed existence check counts as not existing.
    return std::filesystem::exists(legacy, error) ? legacy : padded;
}
