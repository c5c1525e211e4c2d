/*
 * Carries out private-profile reads and writes on an INI file whose wide path is converted to
 * UTF-8 for each call. Null arguments select the operation, so the order in which they are tested
 * matters.
 */
#include "Jasmor/ProfileFunctions.h"

#include "platform/CodePage.h"
#include "platform/IniFile.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

platform::IniFile FileOf(const wchar_t* file) { return platform::IniFile(platform::WideToUtf8(file)); }

// Copies names as "a\0b\0\0"; a list that does not fit is cut and still ends in
// two zeros, as Windows does.
int CopyNameList(const std::vector<std::wstring>& names, wchar_t* buffer, int size)
{
    std::wstring list;
    for (const std::wstring& name : names) {
        list += name;
        list += L'\0';
    }
    const size_t room = static_cast<size_t>(size);
    // Names "a" and "bc" make a list of 5 characters and need a size of 6. With size 5, "a", a
    // zero and "b" are copied, two zeros follow and the result is 3. An empty list gives a single
    // zero and 0.
    if (list.size() + 1 <= room) {
        std::copy(list.begin(), list.end(), buffer);
        buffer[list.size()] = L'\0';
        return static_cast<int>(list.size());
    }
    // With size 1, room - 2 below would wrap round to a huge count.
    if (room < 2) {
        buffer[0] = L'\0';
        return 0;
    }
    std::copy_n(list.begin(), room - 2, buffer);
    buffer[room - 2] = L'\0';
    buffer[room - 1] = L'\0';
    return size - 2;
}

}  // namespace

bool CProfileFunctions::Write(const wchar_t* section, const wchar_t* key, const wchar_t* value, const wchar_t* file)
{
    if (!section || !file)
        return false;
    const platform::IniFile ini = FileOf(file);
    // Tested before the value: a null key deletes the section even when a value is given.
    if (!key)
        return ini.DeleteSection(section);
    if (!value)
        return ini.DeleteKey(section, key);
    return ini.WriteString(section, key, value);
}

int CProfileFunctions::Read(const wchar_t* section, const wchar_t* key, wchar_t* buffer, int size, const wchar_t* file)
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = L'\0';
    if (!file)
        return 0;
    const platform::IniFile ini = FileOf(file);
    if (!section)
        return CopyNameList(ini.SectionNames(), buffer, size);
    if (!key)
        return CopyNameList(ini.KeyNames(section), buffer, size);
    return static_cast<int>(ini.ReadString(section, key, std::wstring_view(), buffer, static_cast<size_t>(size)));
}
