/*
 * Turns the document text into a tree of element records and sums up what went wrong in one error
 * string. Loading or setting text fills m_strDoc, then ParseWithStatus resets the records and has
 * ScanDocument run the tokenizer once over the text. A stack of open elements pairs end tags with
 * start tags; CloseUnended repairs the tree where an end tag is missing, and RecomputeLevels then
 * corrects the depths. Records hold offsets into m_strDoc rather than copies, so text and records
 * must change together.
 */
#include "common/XmlDocument.h"

#include "common/XmlFile.h"
#include "common/XmlMarkupMap.h"
#include "common/XmlTokenizer.h"
#include "platform/WideFormat.h"

#include <vector>

// Parsing: the whole text into records, with the first error in the error text.

namespace {

using Rec = XmlElementRecord;

// The stack grows to twice its capacity plus this: 6, 18, 42.
constexpr size_t kFirstStackRoom = 6;

std::wstring Str(std::wstring_view v) { return std::wstring(v); }

}  // namespace

// One entry of the stack of elements still waiting for their end tag. The name is kept as a range
// of the text because the record stores no name.
struct CXmlDocument::OpenElement {
    int record;
    size_t nameStart;
    size_t nameLength;
};

bool CXmlDocument::Parse() { return ParseWithStatus(std::wstring()); }

bool CXmlDocument::SetDocument(const wchar_t* text)
{
    // Null counts as empty text, which ParseWithStatus reports as an empty document.
    m_strDoc = text ? text : L"";
    m_strError.clear();
    return Parse();
}

bool CXmlDocument::Load(const std::wstring& path)
{
    // Decoded straight into the document's own buffer (a file that cannot be read
    // leaves it as it was).
    std::wstring status;
    CXmlMarkupMap map;
    if (!CXmlFile::ReadText(path, m_strDoc, status, map)) {
        // The records are left alone too, and still fit the unchanged text.
        m_strError = status;
        return false;
    }
    return ParseWithStatus(status, &map);
}

bool CXmlDocument::Save(const std::wstring& path) { return WriteFileText(path, m_strDoc, m_strError); }

bool CXmlDocument::ParseWithStatus(const std::wstring& status, const CXmlMarkupMap* map)
{
    m_iPosParent = m_iPos = m_iPosChild = m_nNodeType = 0;
    m_iPosFree = 1;
    m_iPosDeleted = 0;
    // A first estimate of one element per 64 characters: 6400 characters reserve 108 records.
    m_records.Reserve(static_cast<int>(m_strDoc.size() / 64 + 8));
    // Clears the child link and the error flag of an earlier parse; both are read again below.
    Rec(0) = XmlElementRecord{};

    std::wstring error;
    if (m_strDoc.empty()) {
        error = L"Empty document";
    } else {
        ScanDocument(error, map);
        const int root = Rec(0).firstChild;
        // Either message replaces one recorded by the scan. For "<a><b>" the scan reports b as not
        // ended, but the repair makes b a sibling of a, so the sibling message is what remains.
        if (!root)
            error = L"No root element";
        else if (Rec(root).next)
            error = L"Root element has sibling";
    }
    Rec(0).length = static_cast<uint32_t>(m_strDoc.size());

    // After Load the status is not empty even on success, so m_strError then holds the byte and
    // character counts. Whether the parse succeeded is told by the return value, not by an empty
    // error text.
    if (status.empty())
        m_strError = error;
    else
        m_strError = error.empty() ? status : status + L", " + error;

    const int root = Rec(0).firstChild;
    // A missing or second root sets no flag on record 0, so both are tested here as well.
    m_wellFormed = !(Rec(0).flags & Rec::kDocumentNotWellFormed) && root && !Rec(root).next;
    return m_wellFormed;
}

void CXmlDocument::ScanDocument(std::wstring& error, const CXmlMarkupMap* map)
{
    const std::wstring_view text(m_strDoc);
    std::vector<OpenElement> stack;
    stack.reserve(kFirstStackRoom);
    bool moved = false;

    // Later errors usually follow from the first, so only the first message is kept; the flags are
    // still set for the later ones.
    const auto record = [&error](std::wstring message) {
        if (error.empty())
            error = std::move(message);
    };
    const auto nameOf = [&text](const OpenElement& open) { return Str(text.substr(open.nameStart, open.nameLength)); };

    CXmlTokenizer tokens(text, 0, map);
    for (;;) {
        XmlToken t = tokens.Next();
        if (t.kind == XmlTokenKind::End)
            break;
        // A record keeps tag lengths in 22 and 10 bits; longer tags cannot be indexed.
        if (t.kind == XmlTokenKind::StartTag && t.end - t.start > Rec::kMaxStartTagLength) {
            // The token now takes the error path: a start tag this long gets no record, and an end
            // tag this long leaves its element open.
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
            // Take the reference only after NewRecord: growing the pages can replace the last one
            // and leave older references dangling.
            XmlElementRecord& r = Rec(i);
            const auto startTag = static_cast<uint32_t>(t.end - t.start);
            r.start = static_cast<uint32_t>(t.start);
            // Provisional for an element with content: its end tag extends the length. An empty
            // element keeps this value.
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
            // Searches from the innermost open element outwards, so with nested elements of the
            // same name the nearest one is closed.
            size_t k = stack.size();
            while (k > 0 && text.substr(stack[k - 1].nameStart, stack[k - 1].nameLength) != name)
                --k;
            // A stray end tag closes nothing: the stack stays as it is and scanning goes on.
            if (k == 0) {
                Rec(0).flags |= Rec::kDocumentNotWellFormed;
                if (!stack.empty())
                    Rec(stack.back().record).flags |= Rec::kHasError;
                record(platform::FormatWide(L"No start tag for end tag '%s' at offset %d", Str(name).c_str(),
                                            static_cast<int>(t.start)));
                break;
            }
            const size_t matched = k - 1;
            // Elements opened inside the matched one are still open. In "<a><b></a>" the end tag
            // matches a at index 0 of two entries, so b is closed as unended, and a then gets
            // length 10 with an end tag of 4.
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
        // Only the innermost open element is named, though all those left on the stack are closed.
        const OpenElement& top = stack.back();
        record(platform::FormatWide(L"Element '%s' at offset %d not ended", nameOf(top).c_str(),
                                    static_cast<int>(Rec(top.record).start)));
        moved |= CloseUnended(stack, 0);
    }
    // Moved elements still carry their old depth. One walk at the end serves all repairs of the
    // scan.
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
        // Read afresh for each entry, since the previous round may have changed it. In
        // "<a><b><c></a>" closing b moves c up to a, so c then finds a as its parent and both end
        // as children of a.
        const int parent = r.parent;
        // An error noted on this element passes to its parent, as its former content now belongs
        // there.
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
        // The first child's prev held the last child, which was saved above; now it is an ordinary
        // link to the preceding sibling.
        Rec(first).prev = e;
        r.next = first;
        r.firstChild = 0;
        // Restores the rule that a first child's prev names the last sibling. This also holds when
        // e itself is the first child.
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
        // Climbs until an ancestor has a following sibling. Top-level elements have parent 0,
        // which ends the walk; depth wraps below zero on that last step but is not read again.
        while (c && !Rec(c).next) {
            c = Rec(c).parent;
            --depth;
        }
        if (c)
            c = Rec(c).next;
    }
}
