#pragma once
// The two fixed Windows records that solution files carry as raw blocks: the font
// description (92 bytes, its face name in UTF-16) and the calendar time (16 bytes).
// They are written and read field by field (see CRecordCodec), never as memory, so
// the layout below is only what callers see in memory.

#include <cstdint>
#include <string>
#include <string_view>

constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char16_t lfFaceName[LF_FACESIZE] = {};

    friend bool operator==(const LOGFONTW&, const LOGFONTW&) = default;
};
static_assert(sizeof(LOGFONTW) == 92, "a font record holds 92 bytes");

// The number of bytes a font record takes in a file.
constexpr int32_t LOGFONTW_RECORD_SIZE = 92;

// Face names: at most 31 characters are kept, the rest is cut; characters outside
// the 16-bit range become '?'.
void SetFaceName(LOGFONTW& font, std::wstring_view name);
std::wstring GetFaceName(const LOGFONTW& font);

struct SYSTEMTIME {
    uint16_t wYear = 0;
    uint16_t wMonth = 0;
    uint16_t wDayOfWeek = 0;
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;

    friend bool operator==(const SYSTEMTIME&, const SYSTEMTIME&) = default;
};
static_assert(sizeof(SYSTEMTIME) == 16, "a calendar time holds 16 bytes");
