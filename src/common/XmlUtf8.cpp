/*
 * Converts UTF-8 to wide text and back, putting '?' in place of what is invalid instead of
 * failing. Both forms of Decode run the one loop in DecodeBytes and differ in what they do with
 * each character: count it, or store it in the caller's buffer or a string. Since counting and
 * writing share that loop, the counted size plus one for the zero fits the same bytes. Encode goes
 * the other way and joins surrogate pairs before AppendUtf8 writes them.
 */
#include "common/XmlUtf8.h"

namespace {

// Walks the bytes and hands every decoded character to `emit`. Returns the number
// of bytes consumed.
template <typename Emit>
size_t DecodeBytes(const unsigned char* p, size_t n, Emit emit)
{
    size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b == 0)
            return i;
        if (b < 0x80) {
            emit(static_cast<wchar_t>(b));
            ++i;
            continue;
        }
        size_t need;
        char32_t cp;
        // The smallest code point that needs this length. It catches overlong forms: C0 80 decodes
        // to 0, below 0x80, and gives one '?' for both bytes.
        char32_t minimum;
        if (b >= 0xC0 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
            minimum = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            minimum = 0x800;
        } else if (b >= 0xF0 && b <= 0xF7) {
            need = 3;
            cp = b & 0x07;
            minimum = 0x10000;
        } else {
            emit(L'?');  // a continuation byte without lead, or 0xF8..0xFF
            ++i;
            continue;
        }
        size_t j = 1;
        bool broken = false;
        for (; j <= need; ++j) {
            if (i + j >= n)
                return i;  // cut off by the end of the bytes: dropped
            const unsigned char c = p[i + j];
            if ((c & 0xC0) != 0x80) {
                broken = true;
                break;
            }
            // Each continuation byte adds six bits: E4 BD A0 starts as 4, becomes 0x13D and ends
            // as 0x4F60.
            cp = (cp << 6) | (c & 0x3F);
        }
        if (broken) {
            emit(L'?');
            // The breaking byte is not consumed: E4 41 gives '?' and then 'A', and a zero byte
            // there still ends the text.
            i += j;  // go on at the byte that broke the sequence
            continue;
        }
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            emit(L'?');
        else
            emit(static_cast<wchar_t>(cp));
        i += need + 1;
    }
    return i;
}

// Expects a valid code point; Encode sorts out surrogates and values above U+10FFFF first. U+00E9
// becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// `out` needs room for the terminating zero too, so count + 1 characters are enough for any input.
// Null `bytes` count as no bytes.
size_t CXmlUtf8::Decode(wchar_t* out, const char* bytes, size_t count)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    if (!out) {
        size_t chars = 0;
        DecodeBytes(p, bytes ? count : 0, [&chars](wchar_t) { ++chars; });
        return chars;
    }
    wchar_t* w = out;
    const size_t used = DecodeBytes(p, bytes ? count : 0, [&w](wchar_t c) { *w++ = c; });
    *w = 0;
    return used;
}

std::wstring CXmlUtf8::Decode(std::string_view bytes)
{
    // Never more characters than bytes: decode in place and cut to size.
    std::wstring text(bytes.size(), L'\0');
    wchar_t* w = text.data();
    DecodeBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), [&w](wchar_t c) { *w++ = c; });
    text.resize(static_cast<size_t>(w - text.data()));
    return text;
}

std::string CXmlUtf8::Encode(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<char32_t>(text[i]);
        if (c >= 0xD800 && c <= 0xDBFF) {
            const auto low = i + 1 < n ? static_cast<char32_t>(text[i + 1]) : 0;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                // The low half is then skipped, or it would be written again as '?'.
                AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
                ++i;
            } else {
                // Only the lone high surrogate is used up; the character after it is encoded in
                // its own turn.
                out += '?';
            }
        } else if ((c >= 0xDC00 && c <= 0xDFFF) || c > 0x10FFFF) {
            out += '?';
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}
