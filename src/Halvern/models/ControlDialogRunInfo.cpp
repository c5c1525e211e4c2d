/*
 * Each key is parsed on its own and replaces its default in the result only when the parse
 * succeeds.
 */
#include "Halvern/models/ControlDialogRunInfo.h"

#include "platform/IniFile.h"
#include "platform/UserFiles.h"

#include <cwchar>
#include <string>

namespace {

// The decimal value of the key; false when it is missing or holds no number.
bool ReadNumber(const platform::IniFile& file, const wchar_t* section, const wchar_t* key, long& value)
{
    const std::wstring text = file.ReadString(section, key);
    if (text.empty())
        return false;
    wchar_t* end = nullptr;
    const long number = std::wcstol(text.c_str(), &end, 10);
    // Without digits wcstol leaves end at the start, so "abc" is refused, while "12ms" passes as
    // 12.
    if (end == text.c_str())
        return false;
    value = number;
    return true;
}

}  // namespace

ControlDialogRunInfo ControlDialogRunInfo::Read(const std::filesystem::path& programFolder)
{
    ControlDialogRunInfo info;
    const platform::IniFile file(platform::UserPathOf(programFolder.string() + "/", kFileName));
    long value = 0;
    // A negative timeout keeps the default, since the cast to unsigned would turn -1 into
    // 4294967295 ms; the counts accept negative values.
    if (ReadNumber(file, L"WriteSdram", L"timeout", value) && value >= 0)
        info.writeSdramTimeoutMs = static_cast<uint32_t>(value);
    if (ReadNumber(file, L"WriteSdram", L"count", value))
        info.writeSdramCount = static_cast<int>(value);
    if (ReadNumber(file, L"UBM", L"count", value))
        info.ubmCount = static_cast<int>(value);
    return info;
}
