/*
 * Works out the folders the program uses and creates new files for it. Every folder comes back
 * with a trailing slash, so a file name can be appended directly, or as an empty string when there
 * is none to give. The program folder can be overridden at run time, under a mutex shared by its
 * getter and setter.
 */
#include "platform/Folders.h"

#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

std::mutex g_mutex;
std::string g_override;

std::string ExecutableFolder()
{
    char buffer[4096];
    // readlink adds no terminating zero, so the string is built from the returned count.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return {};
    std::string path(buffer, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return path.substr(0, slash + 1);
}

}  // namespace

std::string ProgramFolder()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // An empty override means none is set, so setting "" brings back the executable's folder.
        if (!g_override.empty())
            return g_override;
    }
    static const std::string folder = ExecutableFolder();
    return folder;
}

void SetProgramFolderOverride(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_override = folder;
    if (!g_override.empty() && g_override.back() != '/')
        g_override.push_back('/');
}

std::string DocumentsFolder()
{
    std::string folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    return folder;
}

std::string PrivateTempFolder(std::string* error)
{
    auto fail = [error](const std::string& reason) {
        if (error)
            *error = reason;
        return std::string();
    };

    std::string folder;
    struct stat st {};
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A runtime folder that is unset, relative or not a directory is passed over for a name that
    // is distinct per user: user ID 1000 gets "/tmp/ledsuite-1000".
    if (runtime && runtime[0] == '/' && ::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) {
        folder = std::string(runtime);
        if (folder.back() != '/')
            folder.push_back('/');
        folder += "ledsuite";
    } else {
        folder = "/tmp/ledsuite-" + std::to_string(::geteuid());
    }

    if (::mkdir(folder.c_str(), 0700) == 0) {
        // The umask may have taken bits away; the folder is ours, so set them exactly.
        if (::chmod(folder.c_str(), 0700) != 0)
            return fail("cannot set the mode of '" + folder + "': " + std::strerror(errno));
    } else if (errno != EEXIST) {
        return fail("cannot create '" + folder + "': " + std::strerror(errno));
    }

    // Whatever was there before must be our own private folder, not a link to one.
    if (::lstat(folder.c_str(), &st) != 0)
        return fail("cannot examine '" + folder + "': " + std::strerror(errno));
    // lstat describes a link itself rather than its target, so a link stops here even if it leads
    // to a folder.
    if (!S_ISDIR(st.st_mode))
        return fail("'" + folder + "' is not a folder");
    if (st.st_uid != ::geteuid())
        return fail("'" + folder + "' belongs to another user");
    // The mode must match exactly, special bits included: 0750 is refused.
    if ((st.st_mode & 07777) != 0700)
        return fail("'" + folder + "' is open to other users");
    return folder + "/";
}

UniqueFd CreateExclusiveFile(const std::string& path, std::string* error)
{
    // O_EXCL fails if the name exists, even as a dangling link, so a valid descriptor always means
    // a newly made file.
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid() && error)
        *error = "cannot create '" + path + "': " + std::strerror(errno);
    return fd;
}

}  // namespace platform
