/*
 * Copies a font's face name between wide text and the record's fixed array of 16-bit units; a name
 * stored here always ends in a zero.
 */
#include "platform/WinRecords.h"

void SetFaceName(LOGFONTW& font, std::wstring_view name)
{
    int i = 0;
    for (; i < LF_FACESIZE - 1 && i < static_cast<int>(name.size()); ++i) {
        const wchar_t c = name[static_cast<size_t>(i)];
        font.lfFaceName[i] = static_cast<uint32_t>(c) <= 0xFFFF ? static_cast<char16_t>(c) : u'?';
    }
    // The whole tail is cleared, since operator== also compares what follows the name.
    for (; i < LF_FACESIZE; ++i)
        font.lfFaceName[i] = 0;
}

std::wstring GetFaceName(const LOGFONTW& font)
{
    std::wstring name;
    for (int i = 0; i < LF_FACESIZE && font.lfFaceName[i] != 0; ++i)
        name.push_back(static_cast<wchar_t>(font.lfFaceName[i]));
    return name;
}
