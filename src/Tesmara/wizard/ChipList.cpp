/*
 * Reads the chip library into a flat list and finds out in which language its names are wanted.
 * Load walks the chip elements, and the items inside them, with one position in the document, so a
 * chip or item that was entered has to be left again before the next one is sought.
 */
#include "Tesmara/wizard/ChipList.h"

#include "common/XmlDocument.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/UserFiles.h"
#include "platform/WidePath.h"

#include <cwchar>

namespace tesmara {
namespace {

// Reading stops at the first character that does not fit: "16x" gives 16, and text without a
// leading number gives 0.
int32_t Decimal(const std::wstring& text) { return static_cast<int32_t>(std::wcstol(text.c_str(), nullptr, 10)); }

}  // namespace

std::wstring ChipList::ActiveLanguageSuffix()
{
    const platform::IniFile ini(platform::UserPath("runinfo.ini"));
    wchar_t buffer[260] = {};
    ini.ReadString(L"language", L"active", L"_zh-cn", buffer, std::size(buffer));
    return buffer;
}

std::vector<ChipRecord> ChipList::Load(const std::filesystem::path& file, const std::wstring& languageSuffix)
{
    std::vector<ChipRecord> chips;
    CXmlDocument doc;
    if (!doc.Load(platform::WideFromPath(file)) || !doc.FindNextElement(L"main") || !doc.EnterElement())
        return chips;
    const std::wstring attribute = L"lang" + languageSuffix;
    while (doc.FindNextElement(L"chip")) {
        // Taken once per chip element and copied into each of its items; any name but exactly
        // "Scan" gives 0.
        const int32_t scan = doc.GetAttribute(L"name") == L"Scan" ? 1 : 0;
        if (!doc.EnterElement())
            break;
        while (doc.FindNextElement(L"item")) {
            if (!doc.EnterElement())
                break;
            ChipRecord chip;
            chip.scan = scan;
            if (doc.FindNextElement(L"Specification")) {
                chip.specification = doc.GetAttribute(attribute.c_str());
                if (chip.specification.empty())
                    chip.specification = doc.GetElementText();
            }
            // Back to the first child, so Type is found even when it stands before Specification.
            doc.ResetChildPosition();
            if (doc.FindNextElement(L"Type"))
                chip.type = Decimal(doc.GetElementText());
            doc.ResetChildPosition();
            if (doc.FindNextElement(L"Polarity"))
                chip.polarity = Decimal(doc.GetElementText());
            doc.LeaveElement();
            if (!chip.specification.empty())
                chips.push_back(std::move(chip));
        }
        doc.LeaveElement();
    }
    return chips;
}

}  // namespace tesmara
