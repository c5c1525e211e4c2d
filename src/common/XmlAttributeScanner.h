#pragma once
// Walks the attributes of a start tag, from the end of the tag name to its '>'.
//
// Names end at '=', whitespace, '>', '/' or '?'. A value is quoted (single or double
// quotes, up to the matching quote; whitespace may stand on either side of the '='),
// or bare (right after the '=', up to whitespace or the end). "x=" followed by
// whitespace and no quote, or by the end, is an empty value. An attribute without
// '=' and value has its own name as value.
//
// The scanned range follows the tokenizer: in an empty-element tag the '/' before
// the '>' is the tag's marker and never part of a value, so the range ends before
// it; in any other start tag a '/' after a bare value belongs to the value.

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
    // `begin`: the end of the tag name; `end`: the offset of the tag's '>';
    // `emptyElement`: the tag is an empty-element tag (its '/' is left out).
    CXmlAttributeScanner(std::wstring_view text, size_t begin, size_t end, bool emptyElement = false)
        : m_text(text), m_pos(begin), m_end(emptyElement && end > begin ? end - 1 : end)
    {
    }

    bool Next(XmlAttributeSpan& span);

private:
    void SkipSpace();

    std::wstring_view m_text;
    size_t m_pos;
    size_t m_end;
};
