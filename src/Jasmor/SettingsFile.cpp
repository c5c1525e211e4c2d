#include "Jasmor/SettingsFile.h"

#include "common/XmlDocument.h"
#include "common/XmlFile.h"
#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Read-only: no write permission for the caller or, for a caller who may write
// anything, no write bit for the owner.
bool IsReadOnly(const std::string& path, const struct stat& st)
{
    return ::access(path.c_str(), W_OK) != 0 || (st.st_mode & S_IWUSR) == 0;
}

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a new, empty temporary file in `folder` for `name` and returns its
// descriptor (-1 on failure) and its path. The file gets 0666 less the umask, as an
// ordinary create would: the kernel applies the umask, so the process-wide umask is
// never changed (changing it even briefly lets files that other threads create
// meanwhile escape it).
int CreateTemporaryBeside(const std::string& folder, const std::string& name, std::string& path)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "/." + name + "." + std::to_string(::getpid()) + "." + std::to_string(counter++);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

const std::string& CSettingsFile::NewFileContent()
{
    static const std::string content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<OrvaneDoc>\r\n"
        "</OrvaneDoc>";
    return content;
}

std::string CSettingsFile::NativePath(const std::wstring& path) { return CXmlFile::NativePath(path); }

CSettingsFile::CreateResult CSettingsFile::CreateNew(const std::wstring& path)
{
    const std::string target = NativePath(path);
    const std::string folder = FolderOf(target);
    std::string temp;
    const int fd = CreateTemporaryBeside(folder, FileNameOf(target), temp);
    if (fd < 0)
        return CreateResult::Failed;

    bool written = platform::WriteAll(fd, NewFileContent()) && ::fsync(fd) == 0;
    written = (::close(fd) == 0) && written;

    CreateResult result = CreateResult::Failed;
    if (written) {
        // link() gives the complete file its name only when the name is free.
        if (::link(temp.c_str(), target.c_str()) == 0)
            result = CreateResult::Created;
        else if (errno == EEXIST)
            result = CreateResult::AlreadyExists;
    }
    ::unlink(temp.c_str());
    if (result == CreateResult::Created) {
        const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }
    return result;
}

bool CSettingsFile::WriteBack(CXmlDocument& document, const std::wstring& path)
{
    const std::string native = NativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (IsReadOnly(native, st))
        return false;
    return document.Save(path);
}
