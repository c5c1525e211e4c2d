#pragma once
// Language suffixes: the text between a module name and ".lang" in a language file
// name ("_zh-cn" in "Ostrelle_zh-cn.lang").

#include <string>
#include <string_view>

namespace ketteril {

// The language of a first start, and of a run-info file that names no usable one.
inline constexpr const wchar_t* kDefaultLanguage = L"_zh-cn";

// True for an underscore, two lower-case letters, a hyphen and two lower-case
// letters ("_en-us"). The suffix becomes part of a file name, so nothing else
// (no folder separator, no "..", no upper case) is accepted.
bool IsValidLanguageSuffix(std::wstring_view suffix);

// The suffix of a language file name: from its first '_' up to, not including, its
// first '.' ("Ketteril_en-us.lang" -> "_en-us"). Empty when there is no '_' before
// the first '.' (such a file matches no language).
std::wstring SuffixOfFileName(std::wstring_view fileName);

}  // namespace ketteril
