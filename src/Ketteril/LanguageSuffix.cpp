/*
 * Tests the form of a suffix character by character and cuts a suffix out of a file name. The cut
 * does not test the form: "a_b.lang" gives "_b".
 */
#include "Ketteril/LanguageSuffix.h"

namespace ketteril {

namespace {

bool IsLowerLetter(wchar_t c) { return c >= L'a' && c <= L'z'; }

}  // namespace

bool IsValidLanguageSuffix(std::wstring_view suffix)
{
    return suffix.size() == 6 && suffix[0] == L'_' && IsLowerLetter(suffix[1]) && IsLowerLetter(suffix[2])
        && suffix[3] == L'-' && IsLowerLetter(suffix[4]) && IsLowerLetter(suffix[5]);
}

std::wstring SuffixOfFileName(std::wstring_view fileName)
{
    const size_t dot = fileName.find(L'.');
    const size_t underscore = fileName.find(L'_');
    // An underscore behind the first dot is part of the extension, so "a.b_c" gives an empty
    // result.
    if (underscore == std::wstring_view::npos || (dot != std::wstring_view::npos && underscore > dot))
        return {};
    const size_t end = dot == std::wstring_view::npos ? fileName.size() : dot;
    return std::wstring(fileName.substr(underscore, end - underscore));
}

}  // namespace ketteril
