#pragma once
// The text of a controller id (bytes 1 to 6 of the device key) that names the
// controller's settings sections and files: two upper-case hex digits per byte, so
// that the ids 01 23 .. and 12 03 .. never share a name.

#include <array>
#include <cstdint>
#include <string>

std::wstring ControllerIdText(const std::array<uint8_t, 8>& deviceKey);
// "TQX_<id>_<suffix>", the per-controller settings sections ("offset", "Parameter").
std::wstring ControllerSection(const std::array<uint8_t, 8>& deviceKey, const wchar_t* suffix);
