#pragma once
// Walks the attributes of a start tag, from the end of the tag name to its '>'.
//
// Names end at '=', whitespace, '>', '/' or '?'. A value is quoted (single or double
// quotes, up to the matching quote) or bare (up to whitespace or '>'); an attribute
// without '=' and value has its own name as value.

#include <cstddef>
#include <string_view>

struct XmlAttributeSpan {
    size_t nameStart = 0;
    size_t nameLength = 0;
    size_t valueStart = 0;
    size_t valueLength = 0;
    size_t end = 0;        // one past the attribute (past the closing quote)
    bool quoted = false;
    bool hasValue = false;  // false: written without '=' and value
};

class CXmlAttributeScanner {
public:
    // `begin`: the end of the tag name; `end`: the offset of the tag's '>'.
    CXmlAttributeScanner(std::wstring_view text, size_t begin, size_t end) : m_text(text), m_pos(begin), m_end(end) {}

    bool Next(XmlAttributeSpan& span);

private:
    void SkipSpace();

    std::wstring_view m_text;
    size_t m_pos;
    size_t m_end;
};
