/*
 * Reads the receiving-card types from an XML file into a ReceiverTypeList, packing eight version
 * attributes into the 64-bit number by whose upper half the list is keyed.
 */
#include "Halvern/files/ReceiverConfFile.h"

#include "Halvern/files/ReceiverTypeList.h"
#include "common/XmlDocument.h"
#include "platform/WidePath.h"

#include <cwchar>

void ReceiverConfFile::LoadReceiverConf(const std::filesystem::path& programFolder, ReceiverTypeList& list)
{
    list.Clear();
    CXmlDocument document;
    if (!document.Load(platform::WideFromPath(programFolder / "ReceiverConf.xml")) || !document.FindNextElement(L"doc") ||
        !document.EnterElement())
        return;
    while (document.FindNextElement(L"item")) {
        ReceiverTypeEntry entry;
        entry.type = static_cast<int32_t>(std::wcstol(document.GetAttribute(L"type").c_str(), nullptr, 10));
        entry.name = document.GetAttribute(L"name");
        entry.beta = document.GetAttribute(L"beta") == L"true" ? 1 : 0;
        entry.version = 0;
        for (int i = 1; i <= 8; ++i) {
            const std::wstring key = L"v" + std::to_wstring(i);
            const auto byte = std::wcstoul(document.GetAttribute(key.c_str()).c_str(), nullptr, 10) & 0xFF;
            // The first byte read ends up highest: v1 = 1, v2 = 2 and zeros behind them give
            // 0x0102000000000000, which the list files under code 0x01020000.
            entry.version = (entry.version << 8) | byte;
        }
        list.Add(entry);
    }
}
