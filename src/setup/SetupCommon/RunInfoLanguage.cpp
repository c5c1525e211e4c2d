/*
 * Finds and sets the language an installation uses. InstalledLanguage prefers the installation
 * record and falls back to ReadActiveLanguage, which asks the first of the RunInfoFiles, while
 * WriteActiveLanguage goes through them all.
 */
#include "RunInfoLanguage.h"

#include "InstallRecord.h"

#include "platform/IniFile.h"
#include "platform/UserFiles.h"

#include <QString>

namespace fs = std::filesystem;

namespace setup {

// The order matters: ReadActiveLanguage reads the first one.
std::vector<fs::path> RunInfoFiles(const fs::path& installFolder)
{
    return {installFolder / "player/runinfo.ini", installFolder / "controller/runinfo.ini",
            installFolder / "design/runinfo.ini"};
}

std::string ReadActiveLanguage(const fs::path& installFolder)
{
    platform::IniFile ini(RunInfoFiles(installFolder).front());
    return QString::fromStdWString(ini.ReadString(L"language", L"active", L"_zh-cn")).toStdString();
}

std::string InstalledLanguage(const fs::path& recordFile, const fs::path& installFolder)
{
    InstallRecord record;
    // The record counts only when it has a language and belongs to this folder. The paths are
    // compared as text, so "/opt/a/../b" equals "/opt/b", but a slash at the end still makes a
    // difference.
    if (record.Read(recordFile) && !record.language.empty() &&
        fs::path(record.installPath).lexically_normal() == installFolder.lexically_normal())
        return record.language;
    return ReadActiveLanguage(installFolder);
}

// Returns how many installed files were written; the user's copies are not counted. An empty
// suffix changes nothing.
int WriteActiveLanguage(const fs::path& installFolder, const std::string& suffix)
{
    if (suffix.empty())
        return 0;
    int written = 0;
    std::error_code ec;
    for (const auto& file : RunInfoFiles(installFolder)) {
        // A program folder that is absent is skipped and not created.
        if (!fs::is_directory(file.parent_path(), ec))
            continue;
        const std::wstring value = QString::fromStdString(suffix).toStdWString();
        if (platform::IniFile(file).WriteString(L"language", L"active", value))
            ++written;
        // The user's copy is made from the file just written when there is none yet.
        if (const std::string own = platform::UserPathOf(file.parent_path().string() + "/", "runinfo.ini"); !own.empty())
            platform::IniFile(own).WriteString(L"language", L"active", value);
    }
    return written;
}

}  // namespace setup
