/*
 * Hands out element records, answers basic questions about them and keeps the sibling lists in
 * order. Siblings run forward through next, ending at 0, while the first child's prev holds the
 * last child, so appending needs no walk. AddElement takes a record from NewRecord, fills in its
 * offsets and then links it with one of the three link methods, none of which touch the text. The
 * static helpers forward to the file, UTF-8 and entity code.
 */
#include "common/XmlDocument.h"

#include "common/XmlEntities.h"
#include "common/XmlFile.h"
#include "common/XmlTokenizer.h"
#include "platform/Utf8Codec.h"

#include <algorithm>

// The parts of the document every other part needs: construction, the record store
// and the links between records, and the static helpers. Parsing, the cursor with
// reading, and editing each have their own source (XmlDocumentParse.cpp,
// XmlDocumentCursor.cpp, XmlDocumentEdit.cpp).

namespace {

using Rec = XmlElementRecord;

}  // namespace

CXmlDocument::CXmlDocument() { Parse(); }

CXmlDocument::~CXmlDocument() = default;

// ---------------------------------------------------------------------------
// Records and links

int CXmlDocument::NewRecord()
{
    // Grows by half, but by at least one: with 1000 in use and reserved, 1500 are asked for; with
    // 1 in use, max(2, 1) gives 2.
    if (m_iPosFree >= m_records.Reserved())
        m_records.Reserve(std::max(m_iPosFree + 1, m_iPosFree + m_iPosFree / 2));
    const int i = m_iPosFree++;
    m_records[i] = XmlElementRecord{};
    return i;
}

bool CXmlDocument::IsElement(int index) const
{
    // Index 0 is the document, so it fails here, as do deleted records.
    return index > 0 && index < m_iPosFree && !(Rec(index).flags & Rec::kDeleted);
}

bool CXmlDocument::IsEmptyElementTag(int index) const
{
    const XmlElementRecord& r = Rec(index);
    // In "<a/>" the start tag is the whole element, 4 characters, and offset 4 - 2 = 2 holds the
    // slash. The minimum of 3 keeps that offset past the '<'.
    return index > 0 && !(r.flags & Rec::kNoEndTag) && r.length == r.StartTagLength() && r.StartTagLength() >= 3 &&
           m_strDoc[r.start + r.StartTagLength() - 2] == L'/';
}

// The view points into m_strDoc, so a caller must copy the name before it edits the text.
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
    // With children A and B, A.prev is B; adding C sets B.next to C, C.prev to B and A.prev to C.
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
    // Before a first child this copies the index of the last child, which the new first child must
    // hold from now on. An only child has itself as prev, so it correctly becomes that last child.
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
    // Null bytes count as no input, whatever count says.
    const std::string_view view(bytes ? bytes : "", bytes ? count : 0);
    if (!out)
        return platform::DecodedUtf8Length(view, platform::Utf8Source::Text);
    size_t consumed = 0;
    // The decoder's return value is the index for the terminating zero; the bytes used come back
    // through consumed.
    out[platform::DecodeUtf8Into(view, out, platform::Utf8Source::Text, &consumed)] = 0;
    return consumed;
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
