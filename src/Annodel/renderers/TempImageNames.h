#pragma once
// Names of the cached images that the renderers write into the "temp" folder below
// the program folder. A name is built from the source path (a byte sum and its
// CRC-16/XMODEM, over the path in the ANSI code page) and the source file's
// modification time in local time, so that a touched file gets a new name; the
// renderer renders only when the named file does not exist yet. Numbers are lower
// case hexadecimal without leading zeros, negative ones as 32-bit two's complement.

#include <cstdint>
#include <string>

namespace temp_names {

// The inputs every name is made of.
struct NameInputs {
    int32_t sum = 0;
    uint16_t crc = 0;
    int year = 0, month = 0, day = 0;
    int hour = -1, minute = -1, second = -1;
};

// sum = sum over i of (i + b[i] + 1), b[i] the path's bytes as signed 8-bit values.
int32_t PathSum(const std::string& bytes);
// The inputs of a source path; a missing file gives the time of 1 January 1970.
NameInputs ReadInputs(const std::wstring& sourcePath);

}  // namespace temp_names

// value1 and value2: the output width and height.
std::wstring MakeTempImageName(const std::wstring& sourcePath, int32_t value1, int32_t value2);
// The pages of a text item: "T", the background colour the pages are rendered on,
// "-" and the name above of the text file and the page size. Each setting the pages
// are rendered with is in the name, so that items that differ in one of them never
// share pages, and a changed setting is rendered anew.
std::wstring MakeTextPagesName(const std::wstring& sourcePath, int32_t width, int32_t height, int32_t background);
std::wstring MakeTextTempImageName(const std::wstring& sourcePath, bool kindFlag, int32_t value1);
std::wstring MakeEffectTempImageName(const std::wstring& sourcePath, bool kindFlag, int32_t value1, bool extFlag,
                                     uint16_t value2, int32_t value3, bool allFlag, int32_t value4, int32_t value5);

// The same names from given inputs (the functions above read them from the file).
namespace temp_names {
std::wstring TempImageName(const NameInputs& in, int32_t value1, int32_t value2);
std::wstring TextPagesName(const NameInputs& in, int32_t width, int32_t height, int32_t background);
std::wstring TextTempImageName(const NameInputs& in, bool kindFlag, int32_t value1);
std::wstring EffectTempImageName(const NameInputs& in, bool kindFlag, int32_t value1, bool extFlag, uint16_t value2,
                                 int32_t value3, bool allFlag, int32_t value4, int32_t value5);
}  // namespace temp_names
