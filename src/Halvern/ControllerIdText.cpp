/*
 * Turns bytes 1 to 6 of a device key into twelve hex digits; bytes 0 and 7 stay out, and the
 * buffer holds the terminator too.
 */
#include "Halvern/ControllerIdText.h"

#include <cwchar>

std::wstring ControllerIdText(const std::array<uint8_t, 8>& deviceKey)
{
    wchar_t text[16] = {};
    std::swprintf(text, 16, L"%02X%02X%02X%02X%02X%02X", deviceKey[1], deviceKey[2], deviceKey[3], deviceKey[4],
                  deviceKey[5], deviceKey[6]);
    return text;
}

std::wstring ControllerSection(const std::array<uint8_t, 8>& deviceKey, const wchar_t* suffix)
{
    return L"TQX_" + ControllerIdText(deviceKey) + L"_" + suffix;
}
