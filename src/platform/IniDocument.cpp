#include "platform/IniDocument.h"

#include "platform/CodePage.h"
#include "platform/Utf8Codec.h"

#include <QChar>

namespace platform {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f'; }
bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

char32_t Fold(wchar_t c) { return QChar::toCaseFolded(static_cast<char32_t>(c)); }

}  // namespace

std::wstring_view IniDocument::Trim(std::wstring_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IniDocument::SameName(std::wstring_view a, std::wstring_view b)
{
    a = Trim(a);
    b = Trim(b);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && Fold(a[i]) != Fold(b[i]))
            return false;
    }
    return true;
}

IniDocument IniDocument::FromBytes(std::string_view bytes)
{
    IniDocument doc;
    if (bytes.substr(0, kBom.size()) == kBom) {
        doc.m_encoding = Encoding::Utf8WithBom;
        bytes.remove_prefix(kBom.size());
    } else if (!IsValidUtf8(bytes)) {
        doc.m_encoding = Encoding::Ansi;
        doc.m_codePage = AnsiCodePage();
    }

    const size_t firstEnd = bytes.find('\n');
    if (firstEnd != std::string_view::npos)
        doc.m_newline = (firstEnd > 0 && bytes[firstEnd - 1] == '\r') ? "\r\n" : "\n";

    // LF is never part of a multi-byte character in UTF-8 or in the double-byte code
    // pages, so the lines can be cut on the bytes.
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find('\n', start);
        Line line;
        if (end == std::string_view::npos) {
            line.bytes = std::string(bytes.substr(start));
            start = bytes.size();
        } else {
            size_t contentEnd = end;
            if (contentEnd > start && bytes[contentEnd - 1] == '\r')
                --contentEnd;
            line.bytes = std::string(bytes.substr(start, contentEnd - start));
            line.ending = std::string(bytes.substr(contentEnd, end + 1 - contentEnd));
            start = end + 1;
        }
        doc.ParseLine(line);
        doc.m_lines.push_back(std::move(line));
    }
    return doc;
}

std::string IniDocument::ToBytes() const
{
    std::string out;
    if (m_encoding == Encoding::Utf8WithBom)
        out += kBom;
    for (const Line& line : m_lines) {
        out += line.bytes;
        out += line.ending;
    }
    return out;
}

std::wstring IniDocument::Decode(std::string_view bytes) const
{
    return m_encoding == Encoding::Ansi ? MultiByteToWide(bytes, m_codePage) : Utf8ToWide(bytes);
}

std::string IniDocument::Encode(std::wstring_view text) const
{
    return m_encoding == Encoding::Ansi ? WideToMultiByte(text, m_codePage) : WideToUtf8(text);
}

void IniDocument::ParseLine(Line& line) const
{
    line.kind = Kind::Other;
    line.name.clear();
    line.value.clear();
    const std::wstring text = Decode(line.bytes);
    const std::wstring_view trimmed = Trim(text);
    if (trimmed.empty() || trimmed.front() == L';')
        return;
    if (trimmed.front() == L'[') {
        const size_t close = trimmed.find(L']');
        if (close != std::wstring_view::npos) {
            line.kind = Kind::Section;
            line.name = std::wstring(Trim(trimmed.substr(1, close - 1)));
            return;
        }
    }
    // '=' and the blanks are single bytes that no multi-byte character contains, so
    // the value's place is found on the bytes and replaced there without touching
    // the name part.
    const size_t eqByte = line.bytes.find('=');
    if (eqByte == std::string::npos)
        return;
    const std::wstring name(Trim(Decode(std::string_view(line.bytes).substr(0, eqByte))));
    if (name.empty())
        return;
    size_t valueOffset = eqByte + 1;
    while (valueOffset < line.bytes.size() && IsBlankByte(line.bytes[valueOffset]))
        ++valueOffset;
    line.kind = Kind::Key;
    line.name = name;
    line.value = std::wstring(Trim(Decode(std::string_view(line.bytes).substr(eqByte + 1))));
    line.valueOffset = valueOffset;
}

std::optional<size_t> IniDocument::FindSection(std::wstring_view section) const
{
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Kind::Section && SameName(m_lines[i].name, section))
            return i;
    }
    return std::nullopt;
}

size_t IniDocument::SectionEnd(size_t header) const
{
    size_t i = header + 1;
    while (i < m_lines.size() && m_lines[i].kind != Kind::Section)
        ++i;
    return i;
}

std::optional<std::wstring> IniDocument::Value(std::wstring_view section, std::wstring_view key) const
{
    const auto header = FindSection(section);
    if (!header)
        return std::nullopt;
    const size_t end = SectionEnd(*header);
    for (size_t i = *header + 1; i < end; ++i) {
        if (m_lines[i].kind == Kind::Key && SameName(m_lines[i].name, key))
            return m_lines[i].value;
    }
    return std::nullopt;
}

std::vector<std::wstring> IniDocument::SectionNames() const
{
    std::vector<std::wstring> names;
    for (const Line& line : m_lines) {
        if (line.kind != Kind::Section)
            continue;
        bool seen = false;
        for (const auto& n : names)
            seen = seen || SameName(n, line.name);
        if (!seen)
            names.push_back(line.name);
    }
    return names;
}

std::vector<std::wstring> IniDocument::KeyNames(std::wstring_view section) const
{
    std::vector<std::wstring> names;
    const auto header = FindSection(section);
    if (!header)
        return names;
    const size_t end = SectionEnd(*header);
    for (size_t i = *header + 1; i < end; ++i) {
        if (m_lines[i].kind != Kind::Key)
            continue;
        bool seen = false;
        for (const auto& n : names)
            seen = seen || SameName(n, m_lines[i].name);
        if (!seen)
            names.push_back(m_lines[i].name);
    }
    return names;
}

void IniDocument::TerminateLastLine()
{
    if (!m_lines.empty() && m_lines.back().ending.empty())
        m_lines.back().ending = m_newline;
}

void IniDocument::AddLine(size_t at, std::string bytes)
{
    if (at > 0 && m_lines[at - 1].ending.empty())
        m_lines[at - 1].ending = m_newline;
    Line line;
    line.bytes = std::move(bytes);
    line.ending = m_newline;
    ParseLine(line);
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void IniDocument::SetValue(std::wstring_view section, std::wstring_view key, std::wstring_view value)
{
    const std::string keyLine = Encode(std::wstring(key) + L"=" + std::wstring(value));
    const auto header = FindSection(section);
    if (!header) {
        TerminateLastLine();
        AddLine(m_lines.size(), Encode(L"[" + std::wstring(section) + L"]"));
        AddLine(m_lines.size(), keyLine);
        return;
    }
    const size_t end = SectionEnd(*header);
    size_t insertAt = *header + 1;
    for (size_t i = *header + 1; i < end; ++i) {
        Line& line = m_lines[i];
        if (line.kind == Kind::Key && SameName(line.name, key)) {
            line.bytes = line.bytes.substr(0, line.valueOffset) + Encode(value);
            ParseLine(line);
            return;
        }
        if (!Trim(Decode(line.bytes)).empty())
            insertAt = i + 1;
    }
    AddLine(insertAt, keyLine);
}

bool IniDocument::RemoveKey(std::wstring_view section, std::wstring_view key)
{
    const auto header = FindSection(section);
    if (!header)
        return false;
    bool removed = false;
    size_t end = SectionEnd(*header);
    for (size_t i = *header + 1; i < end;) {
        if (m_lines[i].kind == Kind::Key && SameName(m_lines[i].name, key)) {
            m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(i));
            --end;
            removed = true;
        } else {
            ++i;
        }
    }
    return removed;
}

bool IniDocument::RemoveSection(std::wstring_view section)
{
    bool removed = false;
    while (const auto header = FindSection(section)) {
        const size_t end = SectionEnd(*header);
        m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(*header),
                      m_lines.begin() + static_cast<std::ptrdiff_t>(end));
        removed = true;
    }
    return removed;
}

}  // namespace platform
