#pragma once
// UTF-8 to wide text and back, the way the XML files of the system are read and
// written.
//
// Wide characters are 32 bits here, so a code point above U+FFFF is one wide
// character (where a 16-bit platform needs a surrogate pair). A surrogate pair that
// does arrive in a wide text (from a 16-bit source) is still written as the one
// four-byte sequence it stands for.

#include <cstddef>
#include <string>
#include <string_view>

class CXmlUtf8 {
public:
    // Decodes up to `count` bytes. An invalid byte or an invalid sequence (overlong,
    // a surrogate code point, above U+10FFFF, a missing continuation byte) becomes one
    // '?'; a zero byte ends the text; a sequence cut off by the end of the bytes is
    // dropped.
    // Without `out`: returns the number of wide characters the text needs (without
    // the terminating zero). With `out`: writes the characters and a terminating zero
    // and returns the number of bytes consumed (the bytes before the zero byte, or
    // all of them).
    static size_t Decode(wchar_t* out, const char* bytes, size_t count);
    static std::wstring Decode(std::string_view bytes);

    // UTF-8 without byte-order mark. A lone surrogate and a value above U+10FFFF
    // become '?'.
    static std::string Encode(std::wstring_view text);
};
