/*
 * Cuts a wide-character XML text into tokens, one for each call of Next. Next looks at the
 * character at m_pos: a '<' goes to Markup, which chooses a scanner by the characters behind it,
 * and anything else is a run up to the next '<'. Tokens carry offsets and m_pos moves to the end
 * of the token handed out, so consecutive tokens adjoin without gaps. Errors are tokens too: an
 * unterminated one takes the rest of the text, any other takes just the '<', and reading goes on
 * behind it. m_text is a view, so the text must outlive the tokenizer.
 */
#include "common/XmlTokenizer.h"

#include "common/XmlMarkupMap.h"

namespace {
constexpr size_t npos = std::wstring_view::npos;
}

// `limit` must not exceed the size of the text, since the characters are read unchecked. An empty
// name gives back `pos` itself: for "</>" EndTag passes the '>' as limit and gets length 0.
size_t CXmlTokenizer::NameEnd(std::wstring_view text, size_t pos, size_t limit)
{
    while (pos < limit) {
        const wchar_t c = text[pos];
        if (IsSpace(c) || c == L'=' || c == L'>' || c == L'/' || c == L'?')
            break;
        ++pos;
    }
    return pos;
}

bool CXmlTokenizer::NameMatches(std::wstring_view tagName, const wchar_t* name)
{
    if (!name || !*name)
        return true;
    size_t i = 0;
    for (; i < tagName.size(); ++i) {
        if (name[i] != tagName[i])  // also stops at the end of `name`
            return false;
    }
    // The loop has compared the whole tag name, so this is the character of `name` right behind
    // it. Tag "item" matches "item[2]" because '[' follows, but not "items", where 's' does.
    const wchar_t after = name[i];
    return after == 0 || after == L' ' || after == L'=' || after == L'/' || after == L'[' || after == L']';
}

XmlToken CXmlTokenizer::Error(size_t start, size_t end, const wchar_t* what, bool unterminated)
{
    XmlToken t;
    t.kind = XmlTokenKind::Error;
    t.start = start;
    t.end = end;
    t.errorWhat = what;
    t.unterminated = unterminated;
    // Reading resumes here, so `end` must lie past `start` or Next would return the same error
    // forever; the callers pass start + 1 or the text size.
    m_pos = end;
    return t;
}

XmlToken CXmlTokenizer::Next()
{
    const size_t n = m_text.size();
    if (m_pos >= n) {
        XmlToken t;
        // The kind stays at its default, End, and m_pos is left alone, so further calls keep
        // returning End.
        t.start = t.end = n;
        return t;
    }
    const size_t start = m_pos;
    if (m_text[start] == L'<')
        return Markup(start);

    size_t end = npos;
    if (m_map) {
        end = m_map->FindOpen(m_text, start);
        // The markup after this text and the one after it are read next; the map
        // tells where they lie without reading the text, so their lines are asked for
        // now (a large decoded text has long left the caches).
        if (end != npos) {
            __builtin_prefetch(m_text.data() + end);
            // Starts one past the '<' just found, which would otherwise be found again. The result
            // serves the prefetch alone and has no effect on the token.
            const size_t following = m_map->FindOpen(m_text, end + 1);
            if (following != npos)
                __builtin_prefetch(m_text.data() + following);
        }
    } else {
        end = m_text.find(L'<', start);
    }
    if (end == npos)
        end = n;
    XmlToken t;
    t.kind = XmlTokenKind::Whitespace;
    for (size_t i = start; i < end; ++i) {
        if (!IsSpace(m_text[i])) {
            t.kind = XmlTokenKind::Text;
            break;
        }
    }
    t.start = start;
    t.end = end;
    m_pos = end;
    return t;
}

XmlToken CXmlTokenizer::Markup(size_t start)
{
    const size_t n = m_text.size();
    if (start + 1 >= n)
        return Error(start, n, L"Element tag", true);
    const wchar_t c = m_text[start + 1];
    switch (c) {
    case L'!': {
        if (start + 2 >= n)
            return Error(start, n, L"tag", true);
        const wchar_t c2 = m_text[start + 2];
        if (c2 == L'-') {
            if (start + 3 >= n)
                return Error(start, n, L"Comment", true);
            if (m_text[start + 3] != L'-')
                return Error(start, start + 1, L"comment tag", false);
            // The search starts behind "<!--", so the dashes of the opening cannot also close it:
            // "<!-->" is still an open comment.
            return Delimited(start, XmlTokenKind::Comment, L"-->", start + 4, L"Comment");
        }
        if (c2 == L'[') {
            if (start + 3 >= n)
                return Error(start, n, L"tag", true);
            if (m_text[start + 3] != L'C')
                return Error(start, start + 1, L"tag", false);
            return Delimited(start, XmlTokenKind::CData, L"]]>", start + 3, L"CDATA Section");
        }
        // The first letters of DOCTYPE, ELEMENT or ENTITY, ATTLIST and NOTATION; all of them come
        // out as Doctype tokens.
        if (c2 == L'D' || c2 == L'E' || c2 == L'A' || c2 == L'N')
            return Declaration(start);
        return Error(start, start + 1, L"! tag", false);
    }
    case L'?':
        return Delimited(start, XmlTokenKind::ProcessingInstruction, L"?>", start + 2, L"Processing instruction");
    case L'/':
        return EndTag(start);
    default:
        break;
    }
    // Below 'a' only the capitals, ':' and '_' may start a name; everything from 'a' up passes,
    // non-ASCII letters included. In "1 < 2" the space after '<' fails, so the '<' alone becomes
    // an error token and " 2" is read as text.
    if ((c < L'A' && c != L':') || (c > L'Z' && c < L'a' && c != L'_'))
        return Error(start, start + 1, L"tag name character", false);
    return StartTag(start);
}

// The first terminator at or after `searchFrom` ends the token, whatever quotes or markup lie
// between, and is counted into it.
XmlToken CXmlTokenizer::Delimited(size_t start, XmlTokenKind kind, std::wstring_view terminator, size_t searchFrom,
                                  const wchar_t* what)
{
    const size_t at = m_text.find(terminator, searchFrom);
    if (at == npos)
        return Error(start, m_text.size(), what, true);
    XmlToken t;
    t.kind = kind;
    t.start = start;
    t.end = at + terminator.size();
    m_pos = t.end;
    return t;
}

XmlToken CXmlTokenizer::Declaration(size_t start)
{
    // "<!DOCTYPE ... [ <!ELEMENT ...> ... ]>": '>' ends it outside quotes and outside
    // the internal subset.
    const size_t n = m_text.size();
    int depth = 0;
    wchar_t quote = 0;
    for (size_t i = start + 2; i < n; ++i) {
        const wchar_t c = m_text[i];
        if (quote) {
            // Only the kind of quote that opened the literal closes it, so the apostrophe in
            // "it's" does not.
            if (c == quote)
                quote = 0;
        } else if (c == L'"' || c == L'\'') {
            quote = c;
        } else if (c == L'[') {
            ++depth;
        } else if (c == L']') {
            --depth;
        } else if (c == L'>' && depth <= 0) {
            XmlToken t;
            t.kind = XmlTokenKind::Doctype;
            t.start = start;
            t.end = i + 1;
            m_pos = t.end;
            return t;
        }
    }
    return Error(start, n, L"Doctype", true);
}

XmlToken CXmlTokenizer::StartTag(size_t start)
{
    const size_t n = m_text.size();
    const size_t nameEnd = NameEnd(m_text, start + 1, n);
    // Quotes hide '>' and '/'. A '/' right before the '>' makes an empty-element tag
    // when it follows the tag name, whitespace or a closing quote directly; after an
    // unquoted attribute value it belongs to the value.
    bool boundary = true;
    bool slashEnds = false;
    size_t slashAt = npos;
    for (size_t i = nameEnd; i < n; ++i) {
        const wchar_t c = m_text[i];
        if (c > L'>') {  // letters and most name characters: nothing to track
            boundary = false;
            continue;
        }
        if (c == L'>') {
            XmlToken t;
            t.kind = XmlTokenKind::StartTag;
            t.start = start;
            t.end = i + 1;
            t.nameStart = start + 1;
            t.nameLength = nameEnd - start - 1;
            // In "<a/>" the '/' is at 2 and the '>' at 3, so the tag is empty and the name length
            // is 2 - 0 - 1 = 1. In "<a / >" they do not touch. Without any '/', npos + 1 wraps to
            // 0, which `i` never is here.
            t.emptyElement = slashAt + 1 == i && slashEnds;
            m_pos = t.end;
            return t;
        }
        if (c == L'"' || c == L'\'') {
            const size_t close = m_text.find(c, i + 1);
            if (close == npos)
                break;  // the quote never closes: the tag is unterminated
            // Jumps to the closing quote, so the '>' in b="x>y" is never looked at.
            i = close;
            boundary = true;
        } else if (c == L'/') {
            slashAt = i;
            // Keeps what stood before the slash: `<a b="1"/>` is empty, `<a b=1/>` is not, because
            // the '1' cleared `boundary`.
            slashEnds = boundary;
            boundary = false;
        } else {
            boundary = IsSpace(c);
        }
    }
    return Error(start, n, L"Element tag", true);
}

XmlToken CXmlTokenizer::EndTag(size_t start)
{
    // The first '>' ends the tag and also bounds the name: "</ab >" gives the name at 2 with
    // length 2, and the token ends at 6.
    const size_t gt = m_text.find(L'>', start + 2);
    if (gt == npos)
        return Error(start, m_text.size(), L"Element end tag", true);
    XmlToken t;
    t.kind = XmlTokenKind::EndTag;
    t.start = start;
    t.end = gt + 1;
    t.nameStart = start + 2;
    t.nameLength = NameEnd(m_text, start + 2, gt) - t.nameStart;
    m_pos = t.end;
    return t;
}
