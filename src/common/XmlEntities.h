#pragma once
// Character references and CDATA sections of the XML document class.

#include <cstddef>
#include <string>
#include <string_view>

class CXmlEntities {
public:
    // Flags of Encode (the same values as the editing flags of CXmlDocument).
    static constexpr int kLeaveReferences = 0x8;  // existing references are copied as they are
    static constexpr int kQuotes = 0x100;         // apostrophe and quotation mark are encoded too

    // Replaces "&lt;", "&amp;", "&gt;", "&apos;", "&quot;" and numeric references
    // ("&#65;", "&#x41;", at most seven digits). A reference that matches nothing, and
    // the number 0, leave the ampersand as it is.
    //
    // Wide characters are 32 bits here: a number up to 0x10FFFF gives that character.
    // A larger number keeps only its low 16 bits (as a 16-bit wide character would);
    // when those are 0 the ampersand stays.
    static std::wstring Decode(std::wstring_view text);
    static std::wstring Decode(const wchar_t* text, size_t length);

    static std::wstring Encode(std::wstring_view text, int flags);
    // "<![CDATA[" text "]]>", every "]]>" inside split over two sections.
    static std::wstring WrapCData(std::wstring_view text);
};
