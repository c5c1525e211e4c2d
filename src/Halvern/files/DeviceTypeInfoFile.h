#pragma once
// The device type files of the program folder, "BoxDeviceTypeInfo.xml" and
// "ModuleDeviceTypeInfo.xml": root DeviceTypeInfo, one Item per model with its Name
// and, behind it, its Type code. Items with an empty name or type are passed over;
// an Item without Name or Type ends the reading (what was read stays); the first
// item of a name wins.

#include <filesystem>
#include <map>
#include <string>

class DeviceTypeInfoFile {
public:
    using Table = std::map<std::wstring, std::wstring>;

    static void Read(const std::filesystem::path& file, Table& table);
    // Empties both tables and reads the box file, then the module file.
    static void LoadDeviceTypeInfo(const std::filesystem::path& programFolder, Table& boxTypeInfo, Table& moduleTypeInfo);
};
