/*
 * Finds the language files once at construction, indexes them by suffix and answers text lookups
 * for the current suffix. Parsed loads a file on first use and keeps the result, which GetText and
 * GetLanguageNames share. SelectLanguage changes only m_current; SaveChoice carries it to Run.ini.
 */
#include "tools/Tolvik/CLanguageClass.h"

#include "common/XmlDocument.h"
#include "platform/IniFile.h"
#include "platform/UserFiles.h"
#include "platform/WidePath.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

struct CLanguageClass::ParsedFile {
    bool usable = false;  // read and parsed, with its doc and module
    std::map<std::wstring, std::wstring> texts;  // the first item of each name
};

CLanguageClass::CLanguageClass(fs::path programFolder) : m_folder(std::move(programFolder))
{
    m_current = platform::IniFile(RunIni()).ReadString(L"basic", L"language");
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields an empty loop instead of an
    // exception, leaving no languages.
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder / "MonitorLanguage", ec)) {
        if (entry.path().extension() == ".lang" && entry.is_regular_file(ec))
            files.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting fixes which file wins when two share a suffix: of
    // "A_en.lang" and "B_en.lang", the first is kept.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::optional<std::wstring> suffix = SuffixOf(platform::WideFromPath(file.filename()));
        if (!suffix || m_files.count(*suffix))
            continue;
        m_files[*suffix] = file;
        m_suffixes.push_back(*suffix);
    }
}

// Defined here because destroying m_parsed needs the complete ParsedFile type.
CLanguageClass::~CLanguageClass() { SaveChoice(); }

// The user's copy of the program folder's Run.ini (platform/UserFiles.h).
fs::path CLanguageClass::RunIni() const { return platform::UserPathOf(m_folder.string() + "/", "Run.ini"); }

std::optional<std::wstring> CLanguageClass::SuffixOf(const std::wstring& fileName)
{
    const size_t underscore = fileName.find(L'_');
    const size_t dot = fileName.find(L'.');
    if (underscore == std::wstring::npos || (dot != std::wstring::npos && underscore > dot))
        return std::nullopt;
    // For "Resource_en-us.lang" the underscore is at 8 and the dot at 14, so 6 characters from 8
    // give "_en-us". Without a dot the rest of the name is taken.
    return fileName.substr(underscore, dot == std::wstring::npos ? std::wstring::npos : dot - underscore);
}

const CLanguageClass::ParsedFile& CLanguageClass::Parsed(const std::wstring& suffix)
{
    std::unique_ptr<ParsedFile>& parsed = m_parsed[suffix];
    if (parsed)
        return *parsed;
    // Stored before loading, so a failed file is remembered as unusable with no texts and is not
    // tried again. The returned reference stays valid as the map grows.
    parsed = std::make_unique<ParsedFile>();
    const auto file = m_files.find(suffix);
    CXmlDocument document;
    if (file == m_files.end() || !document.Load(platform::WideFromPath(file->second)))
        return *parsed;
    document.ResetPosition();
    if (!document.FindNextElement(L"doc") || !document.EnterElement() || !document.FindNextElement(L"module") ||
        !document.EnterElement())
        return *parsed;
    parsed->usable = true;
    // The position is now inside the module element; emplace keeps the first of several items with
    // the same name.
    while (document.FindNextElement(L"item"))
        parsed->texts.emplace(document.GetAttribute(L"name"), document.GetElementText());
    return *parsed;
}

std::optional<QString> CLanguageClass::GetText(const QString& key)
{
    if (m_current.empty())
        return std::nullopt;
    const ParsedFile& parsed = Parsed(m_current);
    const auto text = parsed.texts.find(key.toStdWString());
    if (text == parsed.texts.end())
        return std::nullopt;
    return QString::fromStdWString(text->second);
}

bool CLanguageClass::GetLanguageNames(std::map<std::wstring, QString>& names)
{
    bool found = false;
    for (const std::wstring& suffix : m_suffixes) {
        const ParsedFile& parsed = Parsed(suffix);
        if (!parsed.usable)
            break;
        const auto name = parsed.texts.find(L"IDS_MAIN_LANGUAGE_NAME");
        // A file without a display name is only skipped, whereas an unusable one ends the listing.
        if (name == parsed.texts.end())
            continue;
        names[suffix] = QString::fromStdWString(name->second);
        found = true;
    }
    return found;
}

bool CLanguageClass::SelectLanguage(int position)
{
    std::map<std::wstring, QString> names;
    GetLanguageNames(names);
    if (position < 0 || position >= static_cast<int>(names.size()))
        return false;
    // Positions count in the map's suffix order: with "_de", "_en-us" and "_zh-cn", position 1 is
    // "_en-us".
    const std::wstring& suffix = std::next(names.begin(), position)->first;
    if (suffix == m_current)
        return false;
    m_current = suffix;
    return true;
}

void CLanguageClass::SaveChoice() const
{
    const platform::IniFile ini(RunIni());
    if (ini.ReadString(L"basic", L"language") != m_current)
        ini.WriteString(L"basic", L"language", m_current);
}
