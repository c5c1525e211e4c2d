/*
 * Stores an installation's paths and language in an ini file below the record folder. File builds
 * the path that Read, Write and Remove are given, and the fields are converted between UTF-8 and
 * the wide strings of IniFile on the way.
 */
#include "InstallRecord.h"

#include "platform/IniFile.h"

#include <QString>

namespace fs = std::filesystem;

namespace setup {
namespace {
std::string Narrow(const std::wstring& w) { return QString::fromStdWString(w).toStdString(); }
std::wstring Wide(const std::string& s) { return QString::fromStdString(s).toStdWString(); }
}  // namespace

fs::path InstallRecord::File(const fs::path& recordFolder, const std::string& tarn, const std::string& program)
{
    return recordFolder / tarn / program / "install.ini";
}

bool InstallRecord::Read(const fs::path& file)
{
    std::error_code ec;
    // Tested first, so that a missing record differs from one with empty values; the fields are
    // then left as they were.
    if (!fs::is_regular_file(file, ec))
        return false;
    platform::IniFile ini(file);
    installPath = Narrow(ini.ReadString(L"install", L"Install_path"));
    programPath = Narrow(ini.ReadString(L"install", L"Program_path"));
    uninstallPath = Narrow(ini.ReadString(L"install", L"UnInstall_path"));
    language = Narrow(ini.ReadString(L"install", L"Language"));
    return true;
}

bool InstallRecord::Write(const fs::path& file) const
{
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    platform::IniFile ini(file);
    return ini.WriteString(L"install", L"Install_path", Wide(installPath)) &&
           ini.WriteString(L"install", L"Program_path", Wide(programPath)) &&
           ini.WriteString(L"install", L"UnInstall_path", Wide(uninstallPath)) &&
           ini.WriteString(L"install", L"Language", Wide(language));
}

void InstallRecord::Remove(const fs::path& file, const fs::path& recordFolder)
{
    std::error_code ec;
    fs::remove(file, ec);
    // Climbs from the program's folder: for "/r/t/p/install.ini" and the record folder "/r" it
    // removes "/r/t/p", then "/r/t", and stops at "/r". A folder that still holds something cannot
    // be removed and ends the climb, which keeps the records of other programs. The other two
    // conditions end it at the top when the record folder is not above the file.
    for (fs::path p = file.parent_path(); p != recordFolder && p.has_relative_path() && p != p.parent_path();
         p = p.parent_path())
        if (!fs::remove(p, ec))
            break;
}

}  // namespace setup
