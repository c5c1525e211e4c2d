/*
 * Reads the chip library XML into a flat list of records. Load descends from the main element
 * through the chip groups to their items, and an item or group that was entered must be left again
 * before the search for the next one.
 */
#include "Wovent/ChipLibraryLoader.h"

#include "common/XmlDocument.h"
#include "common/design/SharedDesignFiles.h"
#include "platform/CodePage.h"

#include <cwchar>

namespace wovent {
namespace {

// Text that does not start with a number gives 0.
int32_t Decimal(const std::wstring& text) { return static_cast<int32_t>(std::wcstol(text.c_str(), nullptr, 10)); }

}  // namespace

std::wstring ChipLibraryLoader::DefaultPath()
{
    return platform::Utf8ToWide(designshare::ReadPath(designshare::SharedFile::ChipLibrary, "Wovent").string());
}

std::vector<ChipRecord> ChipLibraryLoader::Load(const std::wstring& path)
{
    std::vector<ChipRecord> chips;
    CXmlDocument doc;
    if (!doc.Load(path))
        return chips;
    if (!doc.FindNextElement(L"main") || !doc.EnterElement())
        return chips;
    // Declared outside both loops, so the last number is carried across chip groups as well.
    int32_t type = 0;
    int32_t polarity = 0;
    while (doc.FindNextElement(L"chip")) {
        const int32_t kind = doc.GetAttribute(L"name") == L"Scan" ? 1 : 0;
        if (!doc.EnterElement())
            break;
        while (doc.FindNextElement(L"item")) {
            if (!doc.EnterElement())
                break;
            std::wstring name;
            // An item without this element is kept, with an empty name.
            if (doc.FindNextElement(L"Specification")) {
                name = doc.GetElementText();
                // The item is left before it is skipped, to balance the EnterElement above.
                if (name.empty()) {
                    doc.LeaveElement();
                    continue;
                }
            }
            if (doc.FindNextElement(L"Type"))
                type = Decimal(doc.GetElementText());
            if (doc.FindNextElement(L"Polarity"))
                polarity = Decimal(doc.GetElementText());
            chips.push_back(ChipRecord{name, type, kind, polarity});
            doc.LeaveElement();
        }
        doc.LeaveElement();
    }
    return chips;
}

}  // namespace wovent
