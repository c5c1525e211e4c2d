/*
 * Looks up values in an ini file by path and turns texts into integers; no value is cached between
 * calls.
 */
#include "Ostrelle/settings/RunInfoFile.h"

#include "platform/IniFile.h"
#include "platform/UserFiles.h"

#include <cwchar>

namespace ostrelle {

RunInfoFile::RunInfoFile() : m_path(platform::UserPath("runinfo.ini")) {}

RunInfoFile::RunInfoFile(std::string path) : m_path(std::move(path)) {}

std::wstring RunInfoFile::Read(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue) const
{
    // A null default is read as an empty text, which ReadInt then turns into 0.
    return platform::IniFile(m_path).ReadString(section, key, defaultValue ? defaultValue : L"");
}

int RunInfoFile::ReadInt(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue) const
{
    return ParseDecimal(Read(section, key, defaultValue));
}

int ParseDecimal(const std::wstring& text)
{
    // Parsing stops at the first non-digit: "12abc" gives 12, "abc" gives 0.
    return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

}  // namespace ostrelle
