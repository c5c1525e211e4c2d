/*
 * Walks a settings document from root to section to key and checks names meant as tags. Each step
 * searches inside the element entered before it, so EnterRoot comes first, then EnterSection, then
 * FindKey.
 */
#include "Jasmor/SettingsCursor.h"

#include "common/XmlDocument.h"

namespace {

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

bool IsNameStart(wchar_t c) { return IsAsciiLetter(c) || c == L'_' || c == L':' || c > 127; }

bool IsNameChar(wchar_t c) { return IsNameStart(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.'; }

}  // namespace

bool CSettingsCursor::EnterRoot()
{
    m_doc.ResetPosition();
    return m_doc.FindNextElement(kRootTag) && m_doc.EnterElement();
}

bool CSettingsCursor::FindSection(const wchar_t* section) { return m_doc.FindNextElement(section); }

bool CSettingsCursor::EnterSection(const wchar_t* section) { return FindSection(section) && m_doc.EnterElement(); }

bool CSettingsCursor::FindKey(const wchar_t* key) { return m_doc.FindNextElement(key); }

bool CSettingsCursor::IsValidName(const wchar_t* name)
{
    // An empty name fails here, since its ending zero is no name start, so the loop may begin at
    // the second character.
    if (!name || !IsNameStart(*name))
        return false;
    for (const wchar_t* c = name + 1; *c; ++c) {
        if (!IsNameChar(*c))
            return false;
    }
    return true;
}
