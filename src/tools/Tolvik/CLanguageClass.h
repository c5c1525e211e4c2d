#pragma once
// The texts of the test-pattern tool in the chosen language: the current language's
// suffix from Run.ini ([basic] language; the user's copy of the program folder's,
// platform/UserFiles.h), the language files "*.lang" of the
// MonitorLanguage folder (suffix = the file name from its first "_" to its first
// "."), and the choice of another language, which reaches Run.ini when the object
// ends (only when it differs from the file's value).
//
// A language file is parsed once and its texts kept (per file), so applying all
// texts after a language change does not parse the file again for every control. A
// file changed on disk while the program runs is read at the next start.

#include <QString>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CLanguageClass {
public:
    // `programFolder`: the folder of Run.ini and of MonitorLanguage.
    explicit CLanguageClass(std::filesystem::path programFolder);
    ~CLanguageClass();
    CLanguageClass(const CLanguageClass&) = delete;
    CLanguageClass& operator=(const CLanguageClass&) = delete;

    // The key's text in the current language; none when there is no current language,
    // no file for it, the file cannot be read or parsed, or it has no such item.
    std::optional<QString> GetText(const QString& key);

    // Suffix to display name (IDS_MAIN_LANGUAGE_NAME) of the language files in the
    // order they were found; stops at the first file that cannot be read or parsed.
    // True when at least one entry was found.
    bool GetLanguageNames(std::map<std::wstring, QString>& names);

    // Makes the language of menu entry `position` (the order of GetLanguageNames)
    // current. True when that changed the current language.
    bool SelectLanguage(int position);

    const std::wstring& CurrentLanguage() const { return m_current; }
    const std::vector<std::wstring>& Suffixes() const { return m_suffixes; }

    // Writes the current language to Run.ini when it differs from the file's value
    // (also done when the object ends).
    void SaveChoice() const;

    // The suffix of a language file name ("Resource_en-us.lang" -> "_en-us"); none
    // when the name holds no "_" before its first ".".
    static std::optional<std::wstring> SuffixOf(const std::wstring& fileName);

private:
    struct ParsedFile;
    const ParsedFile& Parsed(const std::wstring& suffix);
    std::filesystem::path RunIni() const;

    std::filesystem::path m_folder;
    std::wstring m_current;
    std::map<std::wstring, std::filesystem::path> m_files;
    std::vector<std::wstring> m_suffixes;
    std::map<std::wstring, std::unique_ptr<ParsedFile>> m_parsed;
};
