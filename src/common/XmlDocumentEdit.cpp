#include "common/XmlDocument.h"

#include "common/XmlAttributeScanner.h"
#include "common/XmlEntities.h"
#include "common/XmlTokenizer.h"

#include <vector>

// Editing: every change splices the text in place and corrects the records, so they
// stay valid without parsing again.

namespace {

using Rec = XmlElementRecord;

std::wstring Str(std::wstring_view v) { return std::wstring(v); }

}  // namespace

void CXmlDocument::Splice(size_t at, size_t length, const std::wstring& text)
{
    m_strDoc.replace(at, length, text);
    const auto delta = static_cast<uint32_t>(static_cast<int64_t>(text.size()) - static_cast<int64_t>(length));
    if (delta == 0)
        return;
    // Elements from the change point on move; elements around it grow (unsigned
    // arithmetic wraps for a negative change, which is what adding it needs).
    Rec(0).length += delta;
    const auto point = static_cast<uint32_t>(at);
    for (int i = 1; i < m_iPosFree; ++i) {
        XmlElementRecord& r = Rec(i);
        if (r.flags & Rec::kDeleted)
            continue;
        if (r.start >= point)
            r.start += delta;
        else if (r.start + r.length > point)
            r.length += delta;
    }
}

// Where new markup goes in `parent`:
// 1. after `reference` (with kBefore: at its start); without reference at the end of
//    the parent's start tag (kBefore, kReplaceContent) or just before its end tag
//    (at the document level: the end of the text);
// 2. unless kNoLineBreak or kReplaceContent, or the parent is an empty-element tag or
//    was never closed: when only whitespace stands between that point and the next
//    '<' (or the end), the point moves past the whitespace;
// 3. unless kNoLineBreak the markup is followed by "\r\n";
// 4. an empty-element parent has its '/' replaced by ">", the markup and "</name",
//    so its own '>' closes the new end tag; a never closed parent gets the same text
//    before its '>'; kReplaceContent replaces the whole content; an empty content
//    between start and end tag gets "\r\n" first (unless kNoLineBreak).
size_t CXmlDocument::InsertMarkup(int parent, int reference, std::wstring markup, int flags)
{
    const XmlElementRecord& p = Rec(parent);
    const bool emptyTag = parent && IsEmptyElementTag(parent);
    const bool neverClosed = parent && (p.flags & Rec::kNoEndTag);
    const bool lineBreaks = !(flags & kNoLineBreak);
    const size_t n = m_strDoc.size();

    size_t point;
    if (reference)
        point = (flags & kBefore) ? Rec(reference).start : Rec(reference).End();
    else if (flags & (kBefore | kReplaceContent))
        point = parent ? p.start + p.StartTagLength() : 0;
    else
        point = parent ? p.End() - p.EndTagLength() : n;

    if (lineBreaks && !(flags & kReplaceContent) && !emptyTag && !neverClosed) {
        size_t j = point;
        while (j < n && CXmlTokenizer::IsSpace(m_strDoc[j]))
            ++j;
        if (j == n || m_strDoc[j] == L'<')
            point = j;
    }
    if (lineBreaks)
        markup += L"\r\n";

    size_t at = point;
    size_t removed = 0;
    std::wstring text;
    size_t markupOffset;
    if (emptyTag || neverClosed) {
        const std::wstring name = Str(TagName(parent));
        at = p.start + p.StartTagLength() - (emptyTag ? 2 : 1);
        removed = emptyTag ? 1 : 0;
        text = lineBreaks ? L">\r\n" : L">";
        markupOffset = at + text.size();
        text += markup;
        text += L"</";
        text += name;
        const int parentIndex = parent;
        const auto nameLength = static_cast<uint32_t>(name.size());
        Splice(at, removed, text);
        XmlElementRecord& changed = Rec(parentIndex);
        changed.SetTagLengths(changed.StartTagLength() - (emptyTag ? 1 : 0), nameLength + 3);
        changed.flags &= ~Rec::kNoEndTag;
        return markupOffset;
    }
    if (flags & kReplaceContent) {
        at = p.start + p.StartTagLength();
        removed = p.End() - p.EndTagLength() - at;
        text = std::move(markup);
        markupOffset = at;
    } else if (parent && p.EndTagLength() && p.length == p.StartTagLength() + p.EndTagLength()) {
        text = lineBreaks ? L"\r\n" : L"";
        markupOffset = at + text.size();
        text += markup;
    } else {
        text = std::move(markup);
        markupOffset = at;
    }
    Splice(at, removed, text);
    return markupOffset;
}

bool CXmlDocument::AddElement(const wchar_t* name, const wchar_t* value, int flags)
{
    flags &= ~kReplaceContent;
    if (!name || !*name)
        return false;
    // The name must read back as the one tag name it is: starting as a tag name
    // starts and ending only at its own end.
    const std::wstring_view nameView(name);
    const wchar_t first = nameView.front();
    if ((first < L'A' && first != L':') || (first > L'Z' && first < L'a' && first != L'_') ||
        CXmlTokenizer::NameEnd(nameView, 0, nameView.size()) != nameView.size())
        return false;
    const bool hasValue = value && *value;
    if ((flags & kStartTagOnly) && hasValue)
        return false;
    int parent;
    int reference;
    if (flags & kChild) {
        if (!m_iPos)
            return false;
        parent = m_iPos;
        reference = m_iPosChild;
    } else {
        parent = m_iPosParent;
        reference = m_iPos;
    }
    // A document has one root: a second element at the top level would leave a
    // text that no longer loads ("Root element has sibling").
    if (!parent && Rec(0).firstChild)
        return false;

    const std::wstring tag(name);
    const auto nameLength = static_cast<uint32_t>(tag.size());
    std::wstring markup = L"<" + tag;
    uint32_t startTag;
    uint32_t endTag = 0;
    if (hasValue) {
        const std::wstring encoded = (flags & kCData) ? CXmlEntities::WrapCData(value) : CXmlEntities::Encode(value, flags);
        markup += L">" + encoded + L"</" + tag + L">";
        startTag = nameLength + 2;
        endTag = nameLength + 3;
    } else if (flags & kStartTagOnly) {
        markup += L">";
        startTag = nameLength + 2;
    } else {
        markup += (flags & kSpaceBeforeSlash) ? L" />" : L"/>";
        startTag = static_cast<uint32_t>(markup.size());
    }
    if (startTag > Rec::kMaxStartTagLength || endTag > Rec::kMaxEndTagLength)
        return false;
    const auto length = static_cast<uint32_t>(markup.size());

    const size_t at = InsertMarkup(parent, reference, std::move(markup), flags);

    const int i = NewRecord();
    XmlElementRecord& r = Rec(i);
    r.start = static_cast<uint32_t>(at);
    r.length = length;
    r.SetTagLengths(startTag, endTag);
    r.SetLevel(parent ? Rec(parent).Level() + 1 : 0);
    if (flags & kStartTagOnly)
        r.flags |= Rec::kNoEndTag;
    if (reference) {
        if (flags & kBefore)
            LinkBefore(reference, i);
        else
            LinkAfter(reference, i);
    } else if ((flags & kBefore) && Rec(parent).firstChild) {
        LinkBefore(Rec(parent).firstChild, i);
    } else {
        LinkLastChild(parent, i);
    }

    if (flags & kChild) {
        m_iPosChild = i;
    } else {
        m_iPos = i;
        m_iPosChild = 0;
        m_nNodeType = 1;
    }
    return true;
}

bool CXmlDocument::AddIntElement(const wchar_t* name, int value, int flags)
{
    return AddElement(name, std::to_wstring(value).c_str(), flags);
}

bool CXmlDocument::SetElementText(const wchar_t* text, int flags)
{
    if (!m_iPos || Rec(m_iPos).firstChild)
        return false;
    const std::wstring_view value = text ? std::wstring_view(text) : std::wstring_view();
    std::wstring markup = (flags & kCData) ? CXmlEntities::WrapCData(value) : CXmlEntities::Encode(value, flags);
    const int element = m_iPos;
    InsertMarkup(element, 0, std::move(markup), (flags & ~(kBefore | kChild)) | kReplaceContent | kNoLineBreak);
    Rec(element).flags &= ~Rec::kHasError;
    return true;
}

bool CXmlDocument::SetIntElementText(int value) { return SetElementText(std::to_wstring(value).c_str()); }

bool CXmlDocument::SetAttribute(const wchar_t* name, const wchar_t* value) { return WriteAttributeAt(m_iPos, name, value); }

bool CXmlDocument::SetIntAttribute(const wchar_t* name, int value)
{
    return SetAttribute(name, std::to_wstring(value).c_str());
}

namespace {

struct ScannedAttribute {
    std::wstring_view name;
    std::wstring_view value;
    bool hasValue;
    bool operator==(const ScannedAttribute&) const = default;
};

// The attributes of a start tag as the reader sees them.
std::vector<ScannedAttribute> AttributesOf(std::wstring_view tag, bool emptyElement)
{
    std::vector<ScannedAttribute> list;
    const size_t gt = tag.size() - 1;
    CXmlAttributeScanner scanner(tag, CXmlTokenizer::NameEnd(tag, 1, gt), gt, emptyElement);
    XmlAttributeSpan a;
    while (scanner.Next(a))
        list.push_back({tag.substr(a.nameStart, a.nameLength), tag.substr(a.valueStart, a.valueLength), a.hasValue});
    return list;
}

}  // namespace

bool CXmlDocument::WriteAttributeAt(int position, const wchar_t* name, const wchar_t* value)
{
    if (!IsElement(position) || !name || !*name)
        return false;
    const XmlElementRecord& r = Rec(position);
    const std::wstring_view doc(m_strDoc);
    const bool emptyElement = IsEmptyElementTag(position);
    const size_t tagEnd = r.start + r.StartTagLength() - 1;  // the '>'
    const size_t nameEnd = CXmlTokenizer::NameEnd(doc, r.start + 1, tagEnd);
    const std::wstring encoded =
        CXmlEntities::Encode(value ? std::wstring_view(value) : std::wstring_view(), kQuotes);
    const std::wstring quoted = L"\"" + encoded + L"\"";

    size_t at = 0;
    size_t removed = 0;
    std::wstring text;
    int found = -1;
    int index = 0;
    CXmlAttributeScanner attributes(doc, nameEnd, tagEnd, emptyElement);
    XmlAttributeSpan a;
    while (attributes.Next(a)) {
        if (!CXmlTokenizer::NameMatches(doc.substr(a.nameStart, a.nameLength), name)) {
            ++index;
            continue;
        }
        found = index;
        if (a.quoted) {
            at = a.valueStart - 1;
            removed = a.end - at;
            text = quoted;
        } else if (a.hasValue) {
            at = a.valueStart;
            removed = a.valueLength;
            text = quoted;
        } else {
            // Written without '=' and value: the value goes after the name.
            at = a.nameStart + a.nameLength;
            text = L"=" + quoted;
        }
        break;
    }
    if (found < 0) {
        size_t e = tagEnd;
        if (emptyElement)
            --e;  // before "/>"
        while (e > nameEnd && CXmlTokenizer::IsSpace(doc[e - 1]))
            --e;
        at = e;
        text = L" " + std::wstring(name) + L"=" + quoted;
    }
    const int64_t grown = static_cast<int64_t>(r.StartTagLength()) + static_cast<int64_t>(text.size()) -
                          static_cast<int64_t>(removed);
    if (grown > static_cast<int64_t>(Rec::kMaxStartTagLength))
        return false;

    // The edit must leave one start tag of the same kind whose attributes read as
    // before, apart from the one written; otherwise it would make the document read
    // differently (or not at all), so it is refused and nothing changes.
    const std::wstring_view oldTag = doc.substr(r.start, r.StartTagLength());
    std::wstring newTag(oldTag);
    newTag.replace(at - r.start, removed, text);
    CXmlTokenizer check(newTag);
    const XmlToken token = check.Next();
    if (token.kind != XmlTokenKind::StartTag || token.end != newTag.size() || token.emptyElement != emptyElement)
        return false;
    std::vector<ScannedAttribute> expected = AttributesOf(oldTag, emptyElement);
    const std::wstring newName(name);
    const ScannedAttribute written{found < 0 ? std::wstring_view(newName) : expected[found].name, encoded, true};
    if (found < 0)
        expected.push_back(written);
    else
        expected[found] = written;
    if (AttributesOf(newTag, emptyElement) != expected)
        return false;

    Splice(at, removed, text);
    XmlElementRecord& changed = Rec(position);
    changed.SetTagLengths(static_cast<uint32_t>(grown), changed.EndTagLength());
    return true;
}

bool CXmlDocument::RemoveElement()
{
    if (!m_iPos)
        return false;
    const int element = m_iPos;
    XmlElementRecord& r = Rec(element);
    const size_t start = r.start;
    size_t end = r.End();
    size_t j = end;
    while (j < m_strDoc.size() && CXmlTokenizer::IsSpace(m_strDoc[j]))
        ++j;
    if (j == m_strDoc.size() || m_strDoc[j] == L'<')
        end = j;  // its line goes too

    // Unlink.
    const int parent = r.parent;
    XmlElementRecord& p = Rec(parent);
    if (r.flags & Rec::kFirstChild) {
        if (r.next) {
            XmlElementRecord& next = Rec(r.next);
            next.flags |= Rec::kFirstChild;
            next.prev = r.prev;  // the last child
            p.firstChild = r.next;
        } else {
            p.firstChild = 0;
        }
        m_iPos = 0;
    } else {
        Rec(r.prev).next = r.next;
        if (r.next)
            Rec(r.next).prev = r.prev;
        else
            Rec(p.firstChild).prev = r.prev;
        m_iPos = r.prev;
    }
    m_iPosChild = 0;
    m_nNodeType = m_iPos ? 1 : 0;

    // The element and everything below it join the deleted-record chain.
    std::vector<int> subtree{element};
    for (size_t k = 0; k < subtree.size(); ++k) {
        for (int c = Rec(subtree[k]).firstChild; c; c = Rec(c).next)
            subtree.push_back(c);
    }
    for (const int d : subtree) {
        XmlElementRecord& dr = Rec(d);
        dr.flags |= Rec::kDeleted;
        dr.next = m_iPosDeleted;
        m_iPosDeleted = d;
    }

    Splice(start, end - start, std::wstring());
    return true;
}
