/*
 * Turns a source path and the file's modification time into the name of a cached image. ReadInputs
 * gathers the inputs, and the builders in temp_names join them as hexadecimal text without
 * touching a file; the Make functions chain the two steps. The order of the values and the leading
 * letters belong to the name, so changing either leaves images cached under the former names
 * unfound.
 */
#include "Annodel/renderers/TempImageNames.h"

#include "platform/Checksums.h"
#include "platform/CodePage.h"

#include <ctime>
#include <initializer_list>
#include <sys/stat.h>

namespace temp_names {

// Unsigned arithmetic lets a long path wrap instead of overflowing a signed int, and the int8_t
// cast fixes the sign of bytes above 127 whatever plain char is. "ab" gives (0+97+1) + (1+98+1) =
// 198.
int32_t PathSum(const std::string& bytes)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        sum += uint32_t(i) + uint32_t(int32_t(static_cast<int8_t>(bytes[i]))) + 1u;
    return static_cast<int32_t>(sum);
}

NameInputs ReadInputs(const std::wstring& sourcePath)
{
    NameInputs in;
    const std::string bytes = platform::WideToAnsiString(sourcePath);
    in.sum = PathSum(bytes);
    in.crc = platform::Crc16Xmodem(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    std::time_t modified = 0;
    struct stat info {};
    // The file is looked up by its UTF-8 path, while the sum and the CRC are taken over the ANSI
    // bytes.
    if (::stat(platform::WideToUtf8(sourcePath).c_str(), &info) == 0)
        modified = info.st_mtime;
    std::tm local {};
    // If the conversion fails, the defaults of NameInputs remain, and the -1 of hour, minute and
    // second shows as ffffffff.
    if (localtime_r(&modified, &local)) {
        in.year = local.tm_year + 1900;
        in.month = local.tm_mon + 1;
        in.day = local.tm_mday;
        in.hour = local.tm_hour;
        in.minute = local.tm_min;
        in.second = local.tm_sec;
    }
    return in;
}

namespace {

std::wstring Hex(std::initializer_list<uint32_t> values)
{
    std::wstring out;
    static const wchar_t digits[] = L"0123456789abcdef";
    for (uint32_t v : values) {
        wchar_t buffer[9];
        int n = 0;
        // Digits come out lowest first and are read back in reverse: 0x1a3 fills the buffer with
        // 3, a, 1. The body runs once even for 0, which gives "0"; 32 bits need at most 8 places.
        do {
            buffer[n++] = digits[v & 0xf];
            v >>= 4;
        } while (v);
        while (n)
            out.push_back(buffer[--n]);
    }
    return out;
}

// A braced list of uint32_t rejects a plain int variable as narrowing, hence the cast.
uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }

}  // namespace

// Sum 198, 2024-03-05 14:07:09 and 1920 by 1080 give "c6" + "7e835e79" + "780438" + ".tmp".
std::wstring TempImageName(const NameInputs& in, int32_t value1, int32_t value2)
{
    return Hex({U(in.sum)}) + Hex({U(in.year), U(in.month), U(in.day), U(in.hour), U(in.minute), U(in.second),
                                   U(value1), U(value2)}) +
           L".tmp";
}

std::wstring TextPagesName(const NameInputs& in, int32_t width, int32_t height, int32_t background)
{
    return L"T" + Hex({U(background)}) + L"-" + TempImageName(in, width, height);
}

std::wstring TextTempImageName(const NameInputs& in, bool kindFlag, int32_t value1)
{
    // value1 enters the name only with kindFlag set; otherwise it is ignored.
    if (kindFlag)
        return L"E" +
               Hex({U(in.year), U(in.month), U(in.day), U(in.hour), U(in.minute), U(in.second), U(in.sum), U(value1),
                    in.crc}) +
               L".tmp";
    return L"D" +
           Hex({U(in.year), U(in.month), U(in.day), U(in.hour), U(in.minute), U(in.second), U(in.sum), in.crc}) +
           L".tmp";
}

std::wstring EffectTempImageName(const NameInputs& in, bool kindFlag, int32_t value1, bool extFlag, uint16_t value2,
                                 int32_t value3, bool allFlag, int32_t value4, int32_t value5)
{
    // Without extFlag the name is the plain text one, and value2 to value5 and allFlag have no
    // effect.
    if (!extFlag)
        return TextTempImageName(in, kindFlag, value1);
    const std::wstring time = Hex({U(in.year), U(in.month), U(in.day), U(in.hour), U(in.minute), U(in.second)});
    std::wstring middle = kindFlag ? Hex({U(in.sum), U(value1), in.crc}) : Hex({U(in.sum), in.crc});
    std::wstring tail = Hex({value2, U(value3)});
    // With value2 10, value3 300, value4 0 and value5 64 the tail is "a12c040"; with allFlag set
    // it ends after "a12c".
    if (!allFlag)
        tail += Hex({U(value4), U(value5)});
    const std::wstring prefix = std::wstring(allFlag ? L"A" : L"M") + (kindFlag ? L"E" : L"D");
    return prefix + time + middle + tail + L".tmp";
}

}  // namespace temp_names

std::wstring MakeTempImageName(const std::wstring& sourcePath, int32_t value1, int32_t value2)
{
    return temp_names::TempImageName(temp_names::ReadInputs(sourcePath), value1, value2);
}

std::wstring MakeTextPagesName(const std::wstring& sourcePath, int32_t width, int32_t height, int32_t background)
{
    return temp_names::TextPagesName(temp_names::ReadInputs(sourcePath), width, height, background);
}

std::wstring MakeTextTempImageName(const std::wstring& sourcePath, bool kindFlag, int32_t value1)
{
    return temp_names::TextTempImageName(temp_names::ReadInputs(sourcePath), kindFlag, value1);
}

std::wstring MakeEffectTempImageName(const std::wstring& sourcePath, bool kindFlag, int32_t value1, bool extFlag,
                                     uint16_t value2, int32_t value3, bool allFlag, int32_t value4, int32_t value5)
{
    return temp_names::EffectTempImageName(temp_names::ReadInputs(sourcePath), kindFlag, value1, extFlag, value2,
                                           value3, allFlag, value4, value5);
}
