/*
 * Puts a copy of the uninstaller outside the install folder and, unless told only to copy, runs it
 * from there. The file is read whole into memory before the per-user folder is touched. Each
 * failing step returns at once with an error text; a failed start is the one failure that leaves
 * the copy's path in the result.
 */
#include "UninstallLauncher.h"

#include "SetupCommon/InstallRecord.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/Process.h"

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace setup {

LaunchResult LaunchUninstaller(const SetupInfo& info, const SetupPlaces& places, const fs::path& launcherFolder,
                               const std::vector<std::string>& arguments)
{
    LaunchResult result;
    InstallRecord record;
    std::string folder;
    if (record.Read(InstallRecord::File(places.recordFolder, info.tarn_folder.toStdString(),
                                        info.program_folder.toStdString())))
        folder = record.installPath;
    if (folder.empty())
        folder = launcherFolder.string();
    // Trailing slashes are cut but a lone "/" stays: "/opt/x//" becomes "/opt/x".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    if (folder.empty()) {
        result.error = "no install folder";
        return result;
    }

    std::string bytes;
    if (!platform::ReadWholeFile(fs::path(folder) / "UnInstall", bytes, &result.error))
        return result;
    if (places.lockFolder.empty()) {
        result.error = "no private temporary folder";
        return result;
    }
    const fs::path target = places.lockFolder / info.tarn_folder.toStdString();
    ::mkdir(target.c_str(), 0700);
    // The result of mkdir is ignored because the folder may be left from an earlier run, so this
    // check decides. lstat does not follow a symbolic link, which therefore fails S_ISDIR.
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) {
        result.error = "'" + target.string() + "' is not a folder of this user";
        return result;
    }
    const fs::path copy = target / "UnInstall";
    ::unlink(copy.c_str());
    // Exclusive creation fails on an existing name, hence the unlink of an earlier copy just
    // before.
    platform::UniqueFd fd = platform::CreateExclusiveFile(copy.string(), &result.error);
    if (!fd.valid())
        return result;
    if (!platform::WriteAll(fd.get(), bytes) || ::fchmod(fd.get(), 0700) != 0) {
        result.error = "cannot write '" + copy.string() + "'";
        ::unlink(copy.c_str());
        return result;
    }
    // The descriptor is closed before the start, since Linux refuses to execute a file that is
    // open for writing.
    fd.Reset();
    result.copy = copy;
    if (arguments.size() == 1 && arguments[0] == "/install")
        return result;
    const auto started = platform::StartProcess(copy.string(), {"-d", folder});
    result.started = started.ok();
    result.pid = started.pid;
    if (!started.ok())
        result.error = started.error;
    return result;
}

}  // namespace setup
