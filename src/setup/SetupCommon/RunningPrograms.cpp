/*
 * Walks the numeric entries of /proc and keeps the calling user's processes whose "exe" link
 * points below the folder.
 */
#include "RunningPrograms.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace setup {

std::vector<RunningProgram> ProgramsRunningFrom(const fs::path& folder)
{
    std::vector<RunningProgram> found;
    std::error_code ec;
    // Links in the folder's path are resolved first, because /proc gives the resolved path of an
    // executable and the two are compared as text.
    fs::path root = fs::weakly_canonical(folder, ec);
    if (ec || root.empty())
        return found;
    // The closing slash ends the match at a whole path component: "/opt/suite" would otherwise
    // match "/opt/suite2/player" too.
    std::string prefix = root.string();
    if (prefix.back() != '/')
        prefix += '/';
    const uid_t me = ::getuid();
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const int pid = std::atoi(name.c_str());
        if (pid == ::getpid())
            continue;
        struct stat st {};
        if (::stat(entry.path().c_str(), &st) != 0 || st.st_uid != me)
            continue;
        std::error_code linkError;
        std::string exe = fs::read_symlink(entry.path() / "exe", linkError).string();
        if (linkError)
            continue;
        // Linux appends this to the link target once the executable's file is unlinked; it is cut
        // off so that the plain path is reported.
        const std::string deleted = " (deleted)";
        if (exe.size() > deleted.size() && exe.compare(exe.size() - deleted.size(), deleted.size(), deleted) == 0)
            exe.resize(exe.size() - deleted.size());
        if (exe.compare(0, prefix.size(), prefix) == 0)
            found.push_back({pid, exe});
    }
    return found;
}

}  // namespace setup
