#pragma once
// The text of a controller id (bytes 1 to 6 of the device key) that names the
// controller's settings sections and files: two upper-case hex digits per byte, so
// that the ids 01 23 .. and 12 03 .. never share a name. Every per-controller name
// is made from it.
//
// Earlier versions wrote one "%X" per byte without padding; that form is only
// looked for when a file or section of the padded name does not exist yet.

#include <array>
#include <cstdint>
#include <string>

std::wstring ControllerIdText(const std::array<uint8_t, 8>& deviceKey);
std::string ControllerIdTextA(const std::array<uint8_t, 8>& deviceKey);
// The unpadded text of earlier versions: for reading what they left, never for writing.
std::wstring LegacyControllerIdText(const std::array<uint8_t, 8>& deviceKey);
std::string LegacyControllerIdTextA(const std::array<uint8_t, 8>& deviceKey);

// The id as the windows show it (the property grid, the settings page, the sender
// query): one "%X" per byte. Never a name.
std::wstring ControllerIdDisplayText(const std::array<uint8_t, 8>& deviceKey);

// "TQX_<id>_<suffix>", the per-controller settings sections ("offset", "Parameter").
std::wstring ControllerSection(const std::array<uint8_t, 8>& deviceKey, const wchar_t* suffix);
std::wstring LegacyControllerSection(const std::array<uint8_t, 8>& deviceKey, const wchar_t* suffix);

// "<folder><id><suffix>", a per-controller file.
std::string ControllerFile(const std::string& folder, const std::array<uint8_t, 8>& deviceKey, const char* suffix);
// The file to read: the padded name, or the earlier unpadded one when only that exists.
std::string ExistingControllerFile(const std::string& folder, const std::array<uint8_t, 8>& deviceKey, const char* suffix);
