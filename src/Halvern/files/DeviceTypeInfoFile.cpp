/*
 * Fills two name-to-type maps from XML files in the program folder; Read only adds to a map, and
 * LoadDeviceTypeInfo empties both before calling it.
 */
#include "Halvern/files/DeviceTypeInfoFile.h"

#include "common/XmlDocument.h"
#include "platform/WidePath.h"

void DeviceTypeInfoFile::Read(const std::filesystem::path& file, Table& table)
{
    CXmlDocument document;
    if (!document.Load(platform::WideFromPath(file)) || !document.FindNextElement(L"DeviceTypeInfo") || !document.EnterElement())
        return;
    while (document.FindNextElement(L"Item")) {
        if (!document.EnterElement() || !document.FindNextElement(L"Name"))
            return;
        const std::wstring name = document.GetElementText();
        if (!name.empty()) {
            // Type is searched only behind a non-empty name; an Item with an empty name is left at
            // once and needs no Type.
            if (!document.FindNextElement(L"Type"))
                return;
            const std::wstring type = document.GetElementText();
            // emplace does not overwrite, so a repeated name keeps its first type.
            if (!type.empty())
                table.emplace(name, type);
        }
        if (!document.LeaveElement())
            return;
    }
}

void DeviceTypeInfoFile::LoadDeviceTypeInfo(const std::filesystem::path& programFolder, Table& boxTypeInfo,
                                            Table& moduleTypeInfo)
{
    // Clearing here means a missing file leaves its table empty instead of holding the types of an
    // earlier load.
    moduleTypeInfo.clear();
    boxTypeInfo.clear();
    Read(programFolder / "BoxDeviceTypeInfo.xml", boxTypeInfo);
    Read(programFolder / "ModuleDeviceTypeInfo.xml", moduleTypeInfo);
}
