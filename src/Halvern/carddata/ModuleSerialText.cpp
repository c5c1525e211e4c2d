/*
 * Converts between eight bytes and sixteen characters, walking the bytes from last to first in
 * both directions so that ToBytes restores what FromBytes was given.
 */
#include "Halvern/carddata/ModuleSerialText.h"

std::wstring ModuleSerialText::FromBytes(const uint8_t* bytes8)
{
    std::wstring text;
    text.reserve(kLength);
    for (int k = 7; k >= 0; --k) {
        // A last byte of 0x1A starts the text with ":1".
        text.push_back(static_cast<wchar_t>(0x30 + (bytes8[k] & 0x0F)));
        text.push_back(static_cast<wchar_t>(0x30 + (bytes8[k] >> 4)));
    }
    return text;
}

bool ModuleSerialText::ToBytes(const std::wstring& text, uint8_t* bytes8)
{
    if (text.size() != kLength)
        return false;
    for (size_t i = 0; i < 8; ++i) {
        const unsigned low = static_cast<unsigned>(text[2 * i] - 0x30) & 0x0F;
        const unsigned high = static_cast<unsigned>(text[2 * i + 1] - 0x30) & 0x0F;
        bytes8[7 - i] = static_cast<uint8_t>((high << 4) | low);
    }
    return true;
}
