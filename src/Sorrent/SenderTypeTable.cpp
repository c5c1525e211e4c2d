#include "Sorrent/SenderTypeTable.h"

#include "common/XmlDocument.h"

#include <cwchar>

void CSenderTypeTable::Load(const std::wstring& path)
{
    m_items.clear();
    CXmlDocument document;
    if (!document.Load(path))
        return;
    document.ResetPosition();
    if (!document.FindNextElement(L"doc") || !document.EnterElement())
        return;
    while (document.FindNextElement(L"item")) {
        SenderTypeItem item;
        item.type = static_cast<int>(std::wcstol(document.GetAttribute(L"type").c_str(), nullptr, 10));
        item.name = document.GetAttribute(L"name");
        item.beta = document.GetAttribute(L"beta") == L"true";
        for (int i = 1; i <= 8; ++i) {
            const std::wstring key = L"v" + std::to_wstring(i);
            const unsigned long byte = std::wcstoul(document.GetAttribute(key.c_str()).c_str(), nullptr, 10);
            item.version = (item.version << 8) | (byte & 0xFFu);
        }
        m_items[static_cast<uint32_t>(item.version >> 32)] = item;
    }
}

SenderCardKind CSenderTypeTable::Classify(uint64_t cardVersion) const
{
    SenderCardKind kind;
    const auto found = m_items.find(static_cast<uint32_t>(cardVersion >> 32));
    if (found == m_items.end())
        return kind;
    const SenderTypeItem& item = found->second;
    kind.type = item.type;
    kind.name = item.name;
    if (item.beta || cardVersion < item.version)
        kind.name += L" - beta";
    return kind;
}
