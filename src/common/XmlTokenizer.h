#pragma once
// Splits XML text into tokens: start and end tags, text runs, whitespace runs, CDATA
// sections, processing instructions, comments, document type (and markup)
// declarations, tokens in error and the end of the text.
//
// Offsets are positions in the text handed to the tokenizer. A markup map of that
// text (see XmlMarkupMap.h), when given, lets text runs be passed over quickly.

#include <cstddef>
#include <string_view>

class CXmlMarkupMap;

enum class XmlTokenKind {
    StartTag,
    EndTag,
    Text,
    Whitespace,
    CData,
    ProcessingInstruction,
    Comment,
    Doctype,
    Error,
    End,
};

struct XmlToken {
    XmlTokenKind kind = XmlTokenKind::End;
    size_t start = 0;  // first character
    size_t end = 0;    // one past the last character
    size_t nameStart = 0;  // tag name of start and end tags
    size_t nameLength = 0;
    bool emptyElement = false;  // start tag ending in "/>"
    // Error tokens: what is wrong ("tag name character", "Comment", ...) and which
    // of the two messages it goes into.
    const wchar_t* errorWhat = nullptr;
    bool unterminated = false;
};

class CXmlTokenizer {
public:
    explicit CXmlTokenizer(std::wstring_view text, size_t position = 0, const CXmlMarkupMap* map = nullptr)
        : m_text(text), m_map(map), m_pos(position)
    {
    }

    XmlToken Next();

    // Space, tab, carriage return and line feed.
    static bool IsSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }
    // End of a tag or attribute name starting at `pos`: whitespace, '=', '>', '/' or '?'.
    static size_t NameEnd(std::wstring_view text, size_t pos, size_t limit);
    // True when `tagName` equals the first characters of `name` and `name` ends there
    // or goes on with ' ', '=', '/', '[' or ']'. A null or empty name matches any.
    static bool NameMatches(std::wstring_view tagName, const wchar_t* name);

private:
    XmlToken Error(size_t start, size_t end, const wchar_t* what, bool unterminated);
    XmlToken Markup(size_t start);
    XmlToken StartTag(size_t start);
    XmlToken EndTag(size_t start);
    XmlToken Declaration(size_t start);
    XmlToken Delimited(size_t start, XmlTokenKind kind, std::wstring_view terminator, size_t searchFrom,
                       const wchar_t* what);

    std::wstring_view m_text;
    const CXmlMarkupMap* m_map;
    size_t m_pos;
};
