#include "common/XmlAttributeScanner.h"

#include "common/XmlTokenizer.h"

void CXmlAttributeScanner::SkipSpace()
{
    while (m_pos < m_end && CXmlTokenizer::IsSpace(m_text[m_pos]))
        ++m_pos;
}

bool CXmlAttributeScanner::Next(XmlAttributeSpan& span)
{
    for (;;) {
        SkipSpace();
        if (m_pos >= m_end)
            return false;
        const size_t nameEnd = CXmlTokenizer::NameEnd(m_text, m_pos, m_end);
        if (nameEnd == m_pos) {
            ++m_pos;  // a '/', '?', '=' or '>' where a name would start
            continue;
        }
        span = XmlAttributeSpan{};
        span.nameStart = m_pos;
        span.nameLength = nameEnd - m_pos;
        m_pos = nameEnd;

        size_t q = m_pos;
        while (q < m_end && CXmlTokenizer::IsSpace(m_text[q]))
            ++q;
        if (q >= m_end || m_text[q] != L'=') {
            span.valueStart = span.nameStart;
            span.valueLength = span.nameLength;
            span.end = nameEnd;
            return true;
        }
        ++q;
        const size_t afterEquals = q;
        while (q < m_end && CXmlTokenizer::IsSpace(m_text[q]))
            ++q;
        span.hasValue = true;
        const bool quote = q < m_end && (m_text[q] == L'"' || m_text[q] == L'\'');
        if (!quote && (q > afterEquals || q >= m_end)) {
            // "x=" before whitespace (and no quote after it) or before the end of the
            // tag: an empty value, and whatever follows is the next attribute.
            span.valueStart = afterEquals;
            span.valueLength = 0;
            span.end = afterEquals;
            m_pos = q;
            return true;
        }
        if (quote) {
            const wchar_t quote = m_text[q];
            size_t close = q + 1;
            while (close < m_end && m_text[close] != quote)
                ++close;
            span.quoted = true;
            span.valueStart = q + 1;
            span.valueLength = close - q - 1;
            span.end = close < m_end ? close + 1 : m_end;
        } else {
            size_t e = q;
            while (e < m_end && !CXmlTokenizer::IsSpace(m_text[e]) && m_text[e] != L'>')
                ++e;
            span.valueStart = q;
            span.valueLength = e - q;
            span.end = e;
        }
        m_pos = span.end;
        return true;
    }
}
