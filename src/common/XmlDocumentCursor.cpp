/*
 * Moves the cursor by swapping record indices and reads text and attributes from the offsets in
 * the current record. EnterElement makes the current element the parent, FindNextElement then
 * steps through its children, and LeaveElement goes back up, remembering the child it left. The
 * read methods need a current element and return an empty string without one.
 */
#include "common/XmlDocument.h"

#include "common/XmlAttributeScanner.h"
#include "common/XmlEntities.h"
#include "common/XmlTokenizer.h"

#include <algorithm>

// The cursor over the records, and reading the current element's text and
// attributes straight out of the document text.

namespace {

using Rec = XmlElementRecord;

}  // namespace

void CXmlDocument::ResetPosition()
{
    m_iPosParent = m_iPos = m_iPosChild = 0;
    m_nNodeType = 0;
}

int CXmlDocument::LocateElement(int parent, int after, const wchar_t* name) const
{
    if (parent < 0 || parent >= m_iPosFree || (parent && !IsElement(parent)))
        return 0;
    // An index that is deleted or belongs to another parent gives 0 instead of a walk along the
    // wrong sibling list.
    if (after && (!IsElement(after) || Rec(after).parent != parent))
        return 0;
    for (int i = after ? Rec(after).next : Rec(parent).firstChild; i; i = Rec(i).next) {
        if (CXmlTokenizer::NameMatches(TagName(i), name))
            return i;
    }
    return 0;
}

bool CXmlDocument::FindNextElement(const wchar_t* name)
{
    const int found = LocateElement(m_iPosParent, m_iPos, name);
    if (!found)
        return false;
    m_iPos = found;
    // The saved child belonged to the element just left; kept, it would make EnterElement pair the
    // new parent with a foreign child.
    m_iPosChild = 0;
    m_nNodeType = 1;
    return true;
}

// Succeeds for an element without children too: the position is then 0, and the next search starts
// at the first child.
bool CXmlDocument::EnterElement()
{
    if (!m_iPos)
        return false;
    m_iPosParent = m_iPos;
    m_iPos = m_iPosChild;
    m_iPosChild = 0;
    m_nNodeType = m_iPos ? 1 : 0;
    return true;
}

bool CXmlDocument::LeaveElement()
{
    if (!m_iPosParent)
        return false;
    // Saved before m_iPos is overwritten. With parent 5 and position 6, leaving gives position 5
    // and saved child 6.
    m_iPosChild = m_iPos;
    m_iPos = m_iPosParent;
    m_iPosParent = Rec(m_iPos).parent;
    m_nNodeType = 1;
    return true;
}

// ---------------------------------------------------------------------------
// Reading

std::wstring CXmlDocument::GetElementText() const
{
    if (!m_iPos)
        return {};
    const XmlElementRecord& r = Rec(m_iPos);
    if (r.firstChild || (r.flags & Rec::kNoEndTag) || r.EndTagLength() == 0)
        return {};
    const size_t begin = r.start + r.StartTagLength();
    // For "<a>hi</a>" the lengths are 9, 3 and 4, so the content runs from offset 3 to 5.
    const size_t end = r.start + r.length - r.EndTagLength();
    const std::wstring_view content = std::wstring_view(m_strDoc).substr(begin, end - begin);
    if (content.find(L'<') == std::wstring_view::npos)
        return CXmlEntities::Decode(content);

    std::wstring text;
    CXmlTokenizer tokens(content);
    for (XmlToken t = tokens.Next(); t.kind != XmlTokenKind::End; t = tokens.Next()) {
        if (t.kind == XmlTokenKind::Text)
            text += CXmlEntities::Decode(content.substr(t.start, t.end - t.start));
        else if (t.kind == XmlTokenKind::CData) {
            // Without "<![CDATA[" and "]]>". The tokenizer takes any "<![C" up to
            // "]]>" as a section, so a shorter opening holds nothing.
            const size_t length = t.end - t.start;
            // "<![CDATA[ab]]>" has 14 characters: 9 are skipped and 14 - 3 - 9 = 2 kept. "<![C]]>"
            // has 7: min(9, 4) = 4 leaves 0.
            const size_t open = std::min<size_t>(9, length - 3);
            text += content.substr(t.start + open, length - 3 - open);
        }
    }
    return text;
}

std::wstring CXmlDocument::GetAttribute(const wchar_t* name) const
{
    // An empty name would match any attribute, so it is turned away first.
    if (!m_iPos || !name || !*name)
        return {};
    const XmlElementRecord& r = Rec(m_iPos);
    const std::wstring_view text(m_strDoc);
    const size_t tagEnd = r.start + r.StartTagLength() - 1;
    CXmlAttributeScanner attributes(text, CXmlTokenizer::NameEnd(text, r.start + 1, tagEnd), tagEnd,
                                    IsEmptyElementTag(m_iPos));
    XmlAttributeSpan a;
    while (attributes.Next(a)) {
        if (CXmlTokenizer::NameMatches(text.substr(a.nameStart, a.nameLength), name))
            return CXmlEntities::Decode(text.substr(a.valueStart, a.valueLength));
    }
    return {};
}
