/*
 * Finds a text by walking doc, module and item in turn, telling a missing structure from a missing
 * item.
 */
#include "Ketteril/LangItemLookup.h"

#include "common/XmlDocument.h"

namespace ketteril {

std::optional<std::wstring> FindItemText(CXmlDocument& document, const wchar_t* key)
{
    document.ResetPosition();
    if (!document.FindNextElement(L"doc") || !document.EnterElement())
        return std::nullopt;
    if (!document.FindNextElement(L"module") || !document.EnterElement())
        return std::nullopt;
    // A null key becomes an empty text, since a wstring cannot be built from null.
    const std::wstring wanted = key ? key : L"";
    while (document.FindNextElement(L"item")) {
        if (document.GetAttribute(L"name") == wanted)
            return document.GetElementText();
    }
    return std::wstring();
}

}  // namespace ketteril
