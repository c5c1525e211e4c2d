#include "platform/AtomicFile.h"

#include "platform/LargeBuffer.h"
#include "platform/RegularFile.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

void SetError(std::string* error, const std::string& what, const std::filesystem::path& path)
{
    if (error)
        *error = what + " '" + path.string() + "': " + std::strerror(errno);
}

// Closes a descriptor and removes the temporary file unless released.
class TempFile {
public:
    TempFile(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    ~TempFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return m_fd; }
    const std::string& path() const { return m_path; }
    bool Close()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc == 0;
    }
    void Release() { m_path.clear(); }

private:
    int m_fd;
    std::string m_path;
};

// The file that writing to `target` reaches: the end of its chain of symbolic links
// (each relative link read from its own folder). Replacing the link itself would
// cut it off from the file it stands for. Nothing, with errno ELOOP, for a chain
// that does not end.
std::optional<std::filesystem::path> FollowLinks(std::filesystem::path target)
{
    constexpr int kMostLinks = 40;  // as the kernel allows in one path
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, error)))
            return target;
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error)
            return target;
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    errno = ELOOP;
    return std::nullopt;
}

}  // namespace

int CreateTempFileBeside(const std::filesystem::path& folder, const std::string& name, std::string& path)
{
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof(suffix), ".%08x%04x", random(), (counter++ & 0xFFFFu));
        path = (folder / ("." + name + suffix)).string();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fd;
        if (fd < 0)
            continue;
        // A remover of stale files may have taken the new file between its creation
        // and the lock (it is unlinked then): such a file is given up for another.
        struct stat st {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    return -1;
}

namespace {

// The name of a temporary file of CreateTempFileBeside for `name`.
bool IsTempNameOf(const std::string& file, const std::string& name)
{
    constexpr size_t kDigits = 12;
    const std::string prefix = "." + name + ".";
    if (file.size() != prefix.size() + kDigits || file.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < file.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(file[i])))
            return false;
    return true;
}

}  // namespace

void RemoveStaleTempFiles(const std::filesystem::path& link)
{
    const std::optional<std::filesystem::path> resolved = FollowLinks(link);
    if (!resolved)
        return;
    const std::filesystem::path folder = resolved->has_parent_path() ? resolved->parent_path() : ".";
    const std::string name = resolved->filename().string();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        if (!IsTempNameOf(file, name))
            continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // Unlocked: its writer has ended without renaming it. The name must still be
        // this file when it goes.
        struct stat held {};
        struct stat named {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::lstat(entry.path().c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlink(entry.path().c_str());
        ::close(fd);
    }
}

bool MayReplaceFile(const std::filesystem::path& target, std::string* error)
{
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return true;
        SetError(error, "cannot replace", target);
        return false;
    }
    const bool writable = ::access(target.c_str(), W_OK) == 0;
    if (writable && (st.st_mode & S_IWUSR) != 0)
        return true;
    if (writable)
        errno = EACCES;  // writable only as the superuser: refused all the same
    SetError(error, "cannot replace", target);
    return false;
}

bool WriteFileAtomically(const std::filesystem::path& link, std::string_view bytes, std::string* error)
{
    const std::optional<std::filesystem::path> resolved = FollowLinks(link);
    if (!resolved) {
        SetError(error, "cannot follow the links of", link);
        return false;
    }
    const std::filesystem::path& target = *resolved;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::string tempPath;
    const int fd = CreateTempFileBeside(folder, target.filename().string(), tempPath);
    if (fd < 0) {
        SetError(error, "cannot create a temporary file beside", target);
        return false;
    }
    TempFile temp(fd, tempPath);

    // Keep the permissions of the file being replaced; a new file has 0666 less the
    // umask (applied by the kernel at the create), as an ordinary create would.
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);

    if (!WriteAll(fd, bytes)) {
        SetError(error, "cannot write", temp.path());
        return false;
    }
    if (::fsync(fd) != 0) {
        SetError(error, "cannot flush", temp.path());
        return false;
    }
    // Renamed while it is still open, and so locked: until then it is a live
    // writer's file to RemoveStaleTempFiles.
    if (::rename(temp.path().c_str(), target.c_str()) != 0) {
        SetError(error, "cannot replace", target);
        return false;
    }
    temp.Release();
    temp.Close();
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool WriteAll(int fd, std::string_view bytes)
{
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* error, uint64_t mostBytes)
{
    RegularFile file = OpenRegularFile(path);
    switch (file.fault) {
    case RegularFileFault::None:
        break;
    case RegularFileFault::CannotOpen:
        errno = file.error;
        SetError(error, "cannot open", path);
        return false;
    case RegularFileFault::IsFolder:
        // A folder opens like a file and then reads as empty; say what it is instead.
        errno = EISDIR;
        SetError(error, "cannot read", path);
        return false;
    case RegularFileFault::NotRegular:
        if (error)
            *error = "cannot read '" + path.string() + "': not a regular file";
        return false;
    }
    const auto tooLarge = [&] {
        if (error)
            *error = "cannot read '" + path.string() + "': larger than " + std::to_string(mostBytes) + " bytes";
        return false;
    };
    if (file.size > mostBytes)
        return tooLarge();
    // The file's size and one read; files whose size the system does not know (or
    // that grew meanwhile) are read on in chunks until the end, or until they pass
    // the limit.
    const auto known = static_cast<size_t>(file.size);
    std::string data;
    data.reserve(known);
    AdviseHugePages(data.data(), known);
    data.resize(known);
    const ssize_t filled = ReadUpTo(file.fd.get(), data.data(), known);
    if (filled < 0) {
        SetError(error, "cannot read", path);
        return false;
    }
    data.resize(static_cast<size_t>(filled));
    char chunk[65536];
    for (bool more = static_cast<size_t>(filled) == known; more;) {
        const ssize_t got = ReadUpTo(file.fd.get(), chunk, sizeof chunk);
        if (got < 0) {
            SetError(error, "cannot read", path);
            return false;
        }
        if (static_cast<uint64_t>(got) > mostBytes - data.size())
            return tooLarge();
        data.append(chunk, static_cast<size_t>(got));
        more = got == static_cast<ssize_t>(sizeof chunk);
    }
    bytes = std::move(data);
    return true;
}

}  // namespace platform
