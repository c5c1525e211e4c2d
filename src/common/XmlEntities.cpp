/*
 * Converts between characters and their XML references, and wraps text in CDATA sections. Decode
 * copies the text up to each ampersand, tries the named references, then a numeric one, and
 * otherwise keeps the ampersand as plain text, so malformed input is passed through rather than
 * rejected. Encode works character by character and can leave alone whatever has the shape of a
 * reference. The functions share no state and each builds a new string.
 */
#include "common/XmlEntities.h"

#include <cwchar>

namespace {

struct NamedReference {
    std::wstring_view text;
    wchar_t character;
};

// Each text includes the ampersand and the semicolon, so a match is a complete reference and the
// order of entries does not matter.
constexpr NamedReference kNamed[] = {
    {L"&lt;", L'<'}, {L"&amp;", L'&'}, {L"&gt;", L'>'}, {L"&apos;", L'\''}, {L"&quot;", L'"'},
};

// Seven digits reach at most 0xFFFFFFF, so the sum cannot overflow 32 bits. Leading zeros count:
// "&#00000065;" has eight digits and is not decoded.
constexpr size_t kMaxDigits = 7;

int DigitValue(wchar_t c, bool hex)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (hex && c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (hex && c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// A numeric reference at `at` (which holds '&'): its character and the offset after
// the ';', or character 0 when there is none.
wchar_t NumericReference(std::wstring_view t, size_t at, size_t& after)
{
    size_t j = at + 1;
    if (j >= t.size() || t[j] != L'#')
        return 0;
    ++j;
    // Only a lower-case x marks hexadecimal; "&#X41;" fails at its first digit.
    const bool hex = j < t.size() && t[j] == L'x';
    if (hex)
        ++j;
    const size_t digits = j;
    char32_t value = 0;
    while (j < t.size() && j - digits < kMaxDigits) {
        const int d = DigitValue(t[j], hex);
        if (d < 0)
            break;
        // For "&#x41;" the value goes 4, then 4 * 16 + 1 = 65, which is 'A'.
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
        ++j;
    }
    if (j == digits || j >= t.size() || t[j] != L';')
        return 0;
    // For example 0x110041 becomes 0x41, again 'A', while 0x110000 becomes 0 and so counts as no
    // reference.
    if (value > 0x10FFFF)
        value &= 0xFFFF;
    after = j + 1;
    return static_cast<wchar_t>(value);
}

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// With kLeaveReferences: the length of a reference starting at `at` ("&name;"), or 0.
size_t ReferenceLength(std::wstring_view t, size_t at)
{
    size_t j = at + 1;
    if (j >= t.size())
        return 0;
    const wchar_t first = t[j];
    // Only the shape is checked, not whether Decode knows the name: "&foo;" has length 5. A '#' is
    // accepted in this first place only.
    if (!(IsAsciiLetter(first) || first == L'#' || first == L'_' || first == L':' || first > 127))
        return 0;
    for (++j; j < t.size(); ++j) {
        const wchar_t c = t[j];
        if (c == L';')
            return j + 1 - at;
        if (!(IsAsciiLetter(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.' || c == L':' || c == L'_' || c > 127))
            return 0;
    }
    return 0;
}

}  // namespace

std::wstring CXmlEntities::Decode(const wchar_t* text, size_t length)
{
    if (!text)
        return {};
    return Decode(std::wstring_view(text, length));
}

std::wstring CXmlEntities::Decode(std::wstring_view t)
{
    std::wstring out;
    // Enough for the whole result, since a reference is longer than the character it gives.
    out.reserve(t.size());
    size_t i = 0;
    while (i < t.size()) {
        const size_t amp = t.find(L'&', i);
        if (amp == std::wstring_view::npos) {
            out.append(t.substr(i));
            break;
        }
        out.append(t.substr(i, amp - i));
        i = amp;
        bool matched = false;
        for (const NamedReference& ref : kNamed) {
            if (t.substr(i, ref.text.size()) == ref.text) {
                // Output is not scanned again, so "&amp;lt;" gives "&lt;" and not '<'.
                out += ref.character;
                i += ref.text.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        size_t after = 0;
        const wchar_t c = NumericReference(t, i, after);
        if (c != 0) {
            out += c;
            i = after;
            continue;
        }
        // Only the ampersand is passed over, so a reference right behind it is still found:
        // "&&lt;" gives "&<".
        out += L'&';
        ++i;
    }
    return out;
}

std::wstring CXmlEntities::Encode(std::wstring_view t, int flags)
{
    std::wstring out;
    out.reserve(t.size() + t.size() / 8);
    const bool quotes = (flags & kQuotes) != 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const wchar_t c = t[i];
        switch (c) {
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'&': {
            // Without the flag an existing "&lt;" becomes "&amp;lt;", which decodes back to the
            // same text.
            const size_t keep = (flags & kLeaveReferences) ? ReferenceLength(t, i) : 0;
            if (keep) {
                out.append(t.substr(i, keep));
                // One less than the length, because the loop adds the last step itself.
                i += keep - 1;
            } else {
                out += L"&amp;";
            }
            break;
        }
        case L'\'':
            out += quotes ? L"&apos;" : L"'";
            break;
        case L'"':
            out += quotes ? L"&quot;" : L"\"";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::wstring CXmlEntities::WrapCData(std::wstring_view t)
{
    std::wstring out = L"<![CDATA[";
    size_t i = 0;
    for (;;) {
        const size_t end = t.find(L"]]>", i);
        if (end == std::wstring_view::npos) {
            out.append(t.substr(i));
            break;
        }
        out.append(t.substr(i, end - i));
        // Ends the section after "]]" and opens the next with ">", so neither contains the
        // terminator: "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>".
        out += L"]]]]><![CDATA[>";
        i = end + 3;
    }
    out += L"]]>";
    return out;
}
