#include "common/XmlDocument.h"

#include "common/XmlAttributeScanner.h"
#include "common/XmlEntities.h"
#include "common/XmlFile.h"
#include "common/XmlTokenizer.h"
#include "common/XmlUtf8.h"
#include "platform/WideFormat.h"

#include <algorithm>
#include <cwchar>

namespace {

using Rec = XmlElementRecord;

constexpr size_t kFirstStackRoom = 6;

std::wstring Str(std::wstring_view v) { return std::wstring(v); }

}  // namespace

struct CXmlDocument::OpenElement {
    int record;
    size_t nameStart;
    size_t nameLength;
};

CXmlDocument::CXmlDocument() { Parse(); }

CXmlDocument::~CXmlDocument() = default;

// ---------------------------------------------------------------------------
// Parsing

bool CXmlDocument::Parse() { return ParseWithStatus(std::wstring()); }

bool CXmlDocument::SetDocument(const wchar_t* text)
{
    m_strDoc = text ? text : L"";
    m_strError.clear();
    return Parse();
}

bool CXmlDocument::Load(const std::wstring& path)
{
    std::wstring text;
    std::wstring status;
    if (!ReadFileText(path, text, status)) {
        m_strError = status;
        return false;
    }
    m_strDoc = std::move(text);
    return ParseWithStatus(status);
}

bool CXmlDocument::Save(const std::wstring& path) { return WriteFileText(path, m_strDoc, m_strError); }

bool CXmlDocument::ParseWithStatus(const std::wstring& status)
{
    m_iPosParent = m_iPos = m_iPosChild = m_nNodeType = 0;
    m_iPosFree = 1;
    m_iPosDeleted = 0;
    m_records.Reserve(static_cast<int>(m_strDoc.size() / 64 + 8));
    Rec(0) = XmlElementRecord{};

    std::wstring error;
    if (m_strDoc.empty()) {
        error = L"Empty document";
    } else {
        ScanDocument(error);
        const int root = Rec(0).firstChild;
        if (!root)
            error = L"No root element";
        else if (Rec(root).next)
            error = L"Root element has sibling";
    }
    Rec(0).length = static_cast<uint32_t>(m_strDoc.size());

    if (status.empty())
        m_strError = error;
    else
        m_strError = error.empty() ? status : status + L", " + error;

    const int root = Rec(0).firstChild;
    m_wellFormed = !(Rec(0).flags & Rec::kDocumentNotWellFormed) && root && !Rec(root).next;
    return m_wellFormed;
}

void CXmlDocument::ScanDocument(std::wstring& error)
{
    const std::wstring_view text(m_strDoc);
    std::vector<OpenElement> stack;
    stack.reserve(kFirstStackRoom);
    bool moved = false;

    const auto record = [&error](std::wstring message) {
        if (error.empty())
            error = std::move(message);
    };
    const auto nameOf = [&text](const OpenElement& open) { return Str(text.substr(open.nameStart, open.nameLength)); };

    CXmlTokenizer tokens(text);
    for (;;) {
        XmlToken t = tokens.Next();
        if (t.kind == XmlTokenKind::End)
            break;
        // A record keeps tag lengths in 22 and 10 bits; longer tags cannot be indexed.
        if (t.kind == XmlTokenKind::StartTag && t.end - t.start > Rec::kMaxStartTagLength) {
            t.kind = XmlTokenKind::Error;
            t.errorWhat = L"start tag length";
            t.unterminated = false;
        } else if (t.kind == XmlTokenKind::EndTag && t.end - t.start > Rec::kMaxEndTagLength) {
            t.kind = XmlTokenKind::Error;
            t.errorWhat = L"end tag length";
            t.unterminated = false;
        }

        switch (t.kind) {
        case XmlTokenKind::StartTag: {
            const int parent = stack.empty() ? 0 : stack.back().record;
            const int i = NewRecord();
            XmlElementRecord& r = Rec(i);
            const auto startTag = static_cast<uint32_t>(t.end - t.start);
            r.start = static_cast<uint32_t>(t.start);
            r.length = startTag;
            r.SetTagLengths(startTag, 0);
            r.SetLevel(static_cast<uint32_t>(stack.size()));
            LinkLastChild(parent, i);
            if (!t.emptyElement) {
                if (stack.size() == stack.capacity())
                    stack.reserve(stack.capacity() * 2 + kFirstStackRoom);
                stack.push_back({i, t.nameStart, t.nameLength});
            }
            break;
        }
        case XmlTokenKind::EndTag: {
            const std::wstring_view name = text.substr(t.nameStart, t.nameLength);
            size_t k = stack.size();
            while (k > 0 && text.substr(stack[k - 1].nameStart, stack[k - 1].nameLength) != name)
                --k;
            if (k == 0) {
                Rec(0).flags |= Rec::kDocumentNotWellFormed;
                if (!stack.empty())
                    Rec(stack.back().record).flags |= Rec::kHasError;
                record(platform::FormatWide(L"No start tag for end tag '%s' at offset %d", Str(name).c_str(),
                                            static_cast<int>(t.start)));
                break;
            }
            const size_t matched = k - 1;
            if (matched + 1 < stack.size()) {
                const OpenElement& top = stack.back();
                record(platform::FormatWide(L"End tag '%s' at offset %d does not match start tag '%s' at offset %d",
                                            Str(name).c_str(), static_cast<int>(t.start + 1), nameOf(top).c_str(),
                                            static_cast<int>(Rec(top.record).start)));
                moved |= CloseUnended(stack, matched + 1);
            }
            XmlElementRecord& r = Rec(stack[matched].record);
            r.length = static_cast<uint32_t>(t.end) - r.start;
            r.SetTagLengths(r.StartTagLength(), static_cast<uint32_t>(t.end - t.start));
            stack.resize(matched);
            break;
        }
        case XmlTokenKind::Error:
            Rec(0).flags |= Rec::kDocumentNotWellFormed;
            if (!stack.empty())
                Rec(stack.back().record).flags |= Rec::kHasError;
            if (t.unterminated)
                record(platform::FormatWide(L"%s at offset %d unterminated", t.errorWhat, static_cast<int>(t.start)));
            else
                record(platform::FormatWide(L"Incorrect %s at offset %d", t.errorWhat, static_cast<int>(t.start)));
            break;
        default:
            break;  // text, whitespace, CDATA, comments, declarations make no records
        }
    }

    if (!stack.empty()) {
        const OpenElement& top = stack.back();
        record(platform::FormatWide(L"Element '%s' at offset %d not ended", nameOf(top).c_str(),
                                    static_cast<int>(Rec(top.record).start)));
        moved |= CloseUnended(stack, 0);
    }
    if (moved)
        RecomputeLevels();
}

// The open elements stack[from..] were never closed: each keeps only its start tag,
// its children become its following siblings, and the error flag goes to its
// parent. The outermost goes first, so every child moves only once.
bool CXmlDocument::CloseUnended(std::vector<OpenElement>& stack, size_t from)
{
    bool moved = false;
    for (size_t s = from; s < stack.size(); ++s) {
        const int e = stack[s].record;
        XmlElementRecord& r = Rec(e);
        const int parent = r.parent;
        r.flags = (r.flags | Rec::kNoEndTag) & ~Rec::kHasError;
        r.length = r.StartTagLength();
        if (parent)
            Rec(parent).flags |= Rec::kHasError;
        Rec(0).flags |= Rec::kDocumentNotWellFormed;

        const int first = r.firstChild;
        if (!first)
            continue;
        // An open element is always the last child of its parent.
        const int last = Rec(first).prev;
        for (int c = first; c; c = Rec(c).next)
            Rec(c).parent = parent;
        Rec(first).flags &= ~Rec::kFirstChild;
        Rec(first).prev = e;
        r.next = first;
        r.firstChild = 0;
        Rec(Rec(parent).firstChild).prev = last;
        moved = true;
    }
    return moved;
}

// Levels after elements moved up: one walk in document order.
void CXmlDocument::RecomputeLevels()
{
    int c = Rec(0).firstChild;
    uint32_t depth = 0;
    while (c) {
        Rec(c).SetLevel(depth);
        if (Rec(c).firstChild) {
            c = Rec(c).firstChild;
            ++depth;
            continue;
        }
        while (c && !Rec(c).next) {
            c = Rec(c).parent;
            --depth;
        }
        if (c)
            c = Rec(c).next;
    }
}

int CXmlDocument::NewRecord()
{
    if (m_iPosFree >= m_records.Reserved())
        m_records.Reserve(std::max(m_iPosFree + 1, m_iPosFree + m_iPosFree / 2));
    const int i = m_iPosFree++;
    m_records[i] = XmlElementRecord{};
    return i;
}

// ---------------------------------------------------------------------------
// Records and links

bool CXmlDocument::IsElement(int index) const
{
    return index > 0 && index < m_iPosFree && !(Rec(index).flags & Rec::kDeleted);
}

bool CXmlDocument::IsEmptyElementTag(int index) const
{
    const XmlElementRecord& r = Rec(index);
    return index > 0 && !(r.flags & Rec::kNoEndTag) && r.length == r.StartTagLength() && r.StartTagLength() >= 3 &&
           m_strDoc[r.start + r.StartTagLength() - 2] == L'/';
}

std::wstring_view CXmlDocument::TagName(int index) const
{
    const XmlElementRecord& r = Rec(index);
    const std::wstring_view text(m_strDoc);
    const size_t nameStart = r.start + 1;
    return text.substr(nameStart, CXmlTokenizer::NameEnd(text, nameStart, r.start + r.StartTagLength()) - nameStart);
}

void CXmlDocument::LinkLastChild(int parent, int index)
{
    XmlElementRecord& p = Rec(parent);
    XmlElementRecord& r = Rec(index);
    r.parent = parent;
    r.next = 0;
    if (!p.firstChild) {
        p.firstChild = index;
        r.prev = index;
        r.flags |= Rec::kFirstChild;
        return;
    }
    XmlElementRecord& first = Rec(p.firstChild);
    const int last = first.prev;
    Rec(last).next = index;
    r.prev = last;
    first.prev = index;
}

void CXmlDocument::LinkBefore(int reference, int index)
{
    XmlElementRecord& ref = Rec(reference);
    XmlElementRecord& r = Rec(index);
    r.parent = ref.parent;
    r.next = reference;
    r.prev = ref.prev;
    if (ref.flags & Rec::kFirstChild) {
        ref.flags &= ~Rec::kFirstChild;
        r.flags |= Rec::kFirstChild;
        Rec(ref.parent).firstChild = index;
    } else {
        Rec(ref.prev).next = index;
    }
    ref.prev = index;
}

void CXmlDocument::LinkAfter(int reference, int index)
{
    XmlElementRecord& ref = Rec(reference);
    XmlElementRecord& r = Rec(index);
    r.parent = ref.parent;
    r.prev = reference;
    r.next = ref.next;
    if (ref.next)
        Rec(ref.next).prev = index;
    else
        Rec(Rec(ref.parent).firstChild).prev = index;  // the new last child
    ref.next = index;
}

// ---------------------------------------------------------------------------
// Cursor

void CXmlDocument::ResetPosition()
{
    m_iPosParent = m_iPos = m_iPosChild = 0;
    m_nNodeType = 0;
}

int CXmlDocument::LocateElement(int parent, int after, const wchar_t* name) const
{
    if (parent < 0 || parent >= m_iPosFree || (parent && !IsElement(parent)))
        return 0;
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
    m_iPosChild = 0;
    m_nNodeType = 1;
    return true;
}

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
            const size_t open = std::min<size_t>(9, length - 3);
            text += content.substr(t.start + open, length - 3 - open);
        }
    }
    return text;
}

std::wstring CXmlDocument::GetAttribute(const wchar_t* name) const
{
    if (!m_iPos || !name || !*name)
        return {};
    const XmlElementRecord& r = Rec(m_iPos);
    const std::wstring_view text(m_strDoc);
    const size_t tagEnd = r.start + r.StartTagLength() - 1;
    CXmlAttributeScanner attributes(text, CXmlTokenizer::NameEnd(text, r.start + 1, tagEnd), tagEnd);
    XmlAttributeSpan a;
    while (attributes.Next(a)) {
        if (CXmlTokenizer::NameMatches(text.substr(a.nameStart, a.nameLength), name))
            return CXmlEntities::Decode(text.substr(a.valueStart, a.valueLength));
    }
    return {};
}

// ---------------------------------------------------------------------------
// Editing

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

bool CXmlDocument::WriteAttributeAt(int position, const wchar_t* name, const wchar_t* value)
{
    if (!IsElement(position) || !name || !*name)
        return false;
    const XmlElementRecord& r = Rec(position);
    const std::wstring_view doc(m_strDoc);
    const size_t tagEnd = r.start + r.StartTagLength() - 1;  // the '>'
    const size_t nameEnd = CXmlTokenizer::NameEnd(doc, r.start + 1, tagEnd);
    const std::wstring quoted =
        L"\"" + CXmlEntities::Encode(value ? std::wstring_view(value) : std::wstring_view(), kQuotes) + L"\"";

    size_t at = 0;
    size_t removed = 0;
    std::wstring text;
    bool found = false;
    CXmlAttributeScanner attributes(doc, nameEnd, tagEnd);
    XmlAttributeSpan a;
    while (attributes.Next(a)) {
        if (!CXmlTokenizer::NameMatches(doc.substr(a.nameStart, a.nameLength), name))
            continue;
        found = true;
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
    if (!found) {
        size_t e = tagEnd;
        if (IsEmptyElementTag(position))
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

// ---------------------------------------------------------------------------
// Static helpers

bool CXmlDocument::ReadFileText(const std::wstring& path, std::wstring& text, std::wstring& status)
{
    return CXmlFile::ReadText(path, text, status);
}

bool CXmlDocument::ReadFileText(const std::wstring& path, std::wstring& text)
{
    std::wstring status;
    return CXmlFile::ReadText(path, text, status);
}

bool CXmlDocument::WriteFileText(const std::wstring& path, const std::wstring& text, std::wstring& status)
{
    return CXmlFile::WriteText(path, text, status);
}

bool CXmlDocument::WriteFileText(const std::wstring& path, const std::wstring& text)
{
    std::wstring status;
    return CXmlFile::WriteText(path, text, status);
}

size_t CXmlDocument::DecodeUtf8(wchar_t* out, const char* bytes, size_t count)
{
    return CXmlUtf8::Decode(out, bytes, count);
}

std::wstring CXmlDocument::DecodeEntities(const wchar_t* text, size_t length)
{
    return CXmlEntities::Decode(text, length);
}

std::wstring CXmlDocument::EncodeEntities(const wchar_t* text, int flags)
{
    return CXmlEntities::Encode(text ? std::wstring_view(text) : std::wstring_view(), flags);
}

std::wstring CXmlDocument::WrapCData(const wchar_t* text)
{
    return CXmlEntities::WrapCData(text ? std::wstring_view(text) : std::wstring_view());
}
