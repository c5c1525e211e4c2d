/*
 * Lists the usable language files of a folder and finds a language by its suffix. File names are
 * gathered and sorted first; each file must then pass the suffix check, load and name its language
 * to get an entry.
 */
#include "Ketteril/LanguageCatalog.h"

#include "Ketteril/LangItemLookup.h"
#include "Ketteril/LanguageSuffix.h"
#include "common/XmlDocument.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ketteril {

namespace {

constexpr const wchar_t* kNameKey = L"IDS_MAIN_LANGUAGE_NAME";

std::vector<std::wstring> LangFileNames(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    std::error_code error;
    std::filesystem::directory_iterator it(std::filesystem::path(platform::WideToUtf8(folder)), error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        // An entry whose type cannot be read is skipped; the increment then sets the error afresh,
        // so the listing goes on.
        if (!it->is_regular_file(error))
            continue;
        const std::string name = it->path().filename().string();
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".lang") == 0)
            names.push_back(platform::Utf8ToWide(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<LanguageChoice> ReadLanguageCatalog(const std::wstring& folder)
{
    std::vector<LanguageChoice> choices;
    for (const std::wstring& fileName : LangFileNames(folder)) {
        // A file whose name carries no suffix of the form "_xx-xx" can never be
        // loaded as a language: the service refuses such a suffix.
        std::wstring suffix = SuffixOfFileName(fileName);
        if (!IsValidLanguageSuffix(suffix))
            continue;
        CXmlDocument document;
        if (!document.Load(folder + fileName))
            continue;
        const std::optional<std::wstring> name = FindItemText(document, kNameKey);
        // No value means a missing doc or module element, an empty text a missing or empty item;
        // neither offers a language.
        if (!name || name->empty())
            continue;
        choices.push_back({fileName, std::move(suffix), *name});
    }
    return choices;
}

int FindLanguage(const std::vector<LanguageChoice>& choices, const std::wstring& suffix)
{
    // The index also numbers the page's radio buttons, which are made in the order of choices.
    for (size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].suffix == suffix)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace ketteril
