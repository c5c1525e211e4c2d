/*
 * Walks the library's XML with the document's cursor and copies each lamp into a list. An
 * unreadable file and a library without lamps look the same to the caller.
 */
#include "Nimrelle/LampLibraryLoader.h"

#include "common/XmlDocument.h"
#include "common/design/SharedDesignFiles.h"
#include "platform/CodePage.h"

#include <cwchar>

namespace nimrelle {
namespace {

// A missing element leaves the value alone, but one without leading digits sets it to 0; "12abc"
// gives 12.
void ReadNumber(CXmlDocument& doc, const wchar_t* name, int32_t& value)
{
    if (doc.FindNextElement(name))
        value = static_cast<int32_t>(std::wcstol(doc.GetElementText().c_str(), nullptr, 10));
}

std::wstring ReadText(CXmlDocument& doc, const wchar_t* name)
{
    return doc.FindNextElement(name) ? doc.GetElementText() : std::wstring();
}

}  // namespace

std::wstring LampLibraryLoader::DefaultPath()
{
    return platform::Utf8ToWide(designshare::ReadPath(designshare::SharedFile::LampLibrary, "Nimrelle").string());
}

std::vector<LampRecord> LampLibraryLoader::Load(const std::wstring& path)
{
    std::vector<LampRecord> lamps;
    CXmlDocument doc;
    if (!doc.Load(path))
        return lamps;
    if (!doc.FindNextElement(L"main") || !doc.EnterElement())
        return lamps;
    // If the first lamp has XLen 50 and the second has none, the second gets 50 too.
    LampRecord lamp;  // numbers carry over from the lamp before
    while (doc.FindNextElement(L"light")) {
        // A lamp that cannot be entered ends the walk; those read before it are still returned.
        if (!doc.EnterElement())
            break;
        lamp.fileName = ReadText(doc, L"FileName");
        ReadNumber(doc, L"XLen", lamp.xLen);
        ReadNumber(doc, L"YLen", lamp.yLen);
        ReadNumber(doc, L"RGBType", lamp.rgbType);
        lamp.comment = ReadText(doc, L"AttachComment");
        ReadNumber(doc, L"ControlAttribute", lamp.controlAttribute);
        lamps.push_back(lamp);
        // Pairs with EnterElement, so that the next search runs among the lamps again.
        doc.LeaveElement();
    }
    return lamps;
}

}  // namespace nimrelle
