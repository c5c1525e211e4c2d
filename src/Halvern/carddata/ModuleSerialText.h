#pragma once
// The 16-character text of an 8-byte module serial as the boxes carry it: for the
// bytes b7 down to b0, the low nibble then the high nibble, each as the character
// 0x30 + nibble. Nibbles 10-15 therefore read ":" ";" "<" "=" ">" "?" (there are no
// hexadecimal letters); the box-number block uses the same nibble order.

#include <cstdint>
#include <string>

class ModuleSerialText {
public:
    static constexpr size_t kLength = 16;

    static std::wstring FromBytes(const uint8_t* bytes8);
    // Each character minus 0x30 as a nibble; false (out untouched) unless the text
    // has 16 characters.
    static bool ToBytes(const std::wstring& text, uint8_t* bytes8);
};
