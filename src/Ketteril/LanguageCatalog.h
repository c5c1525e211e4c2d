#pragma once
// The languages installed for the language module: one entry per "*.lang" file of
// Modules/Ketteril/ that names its language (IDS_MAIN_LANGUAGE_NAME) and whose
// name carries a language suffix ("_en-us"). Any other file offers no language
// (a file without a suffix could never be loaded as one), and every entry keeps
// its own file's suffix, so a broken file never shifts names against suffixes.
// Entries are ordered by file name, since the folder's listing order is arbitrary.

#include <string>
#include <vector>

namespace ketteril {

struct LanguageChoice {
    std::wstring fileName;  // "Ketteril_en-us.lang"
    std::wstring suffix;    // "_en-us"
    std::wstring name;      // "English"
};

// Reads the language files of `folder` (ending with '/'). An unreadable folder
// gives no entries.
std::vector<LanguageChoice> ReadLanguageCatalog(const std::wstring& folder);

// The index of the first entry whose suffix equals `suffix` exactly, -1 when none.
int FindLanguage(const std::vector<LanguageChoice>& choices, const std::wstring& suffix);

}  // namespace ketteril
