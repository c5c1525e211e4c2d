/*
 * Creates settings files and writes changed documents back. A new file is written in full under a
 * temporary name, flushed, and only then given its real name. Writing back needs an existing
 * regular file that may be replaced, and leaves the saving itself to the document.
 */
#include "Jasmor/SettingsFile.h"

#include "common/XmlDocument.h"
#include "platform/Utf8Codec.h"
#include "platform/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // For "/a.xml", cutting at slash 0 would give an empty folder name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CSettingsFile::CreateResult CSettingsFile::RenameIfFree(const std::string& temp, const std::string& target)
{
    struct stat st {};
    // lstat does not follow links, so a symbolic link with a missing target also counts as taken.
    if (::lstat(target.c_str(), &st) == 0)
        return CreateResult::AlreadyExists;
    return ::rename(temp.c_str(), target.c_str()) == 0 ? CreateResult::Created : CreateResult::Failed;
}

const std::string& CSettingsFile::NewFileContent()
{
    static const std::string content =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<OrvaneDoc>\r\n"
        "</OrvaneDoc>";
    return content;
}

std::string CSettingsFile::NativePath(const std::wstring& path) { return platform::NativePath(path); }

CSettingsFile::CreateResult CSettingsFile::CreateNew(const std::wstring& path)
{
    const std::string target = NativePath(path);
    const std::string folder = FolderOf(target);
    std::string temp;
    // The temporary file must lie in the target's folder, because neither link nor rename works
    // across file systems.
    const int fd = platform::CreateTempFileBeside(folder, FileNameOf(target), temp);
    if (fd < 0)
        return CreateResult::Failed;

    bool written = platform::WriteAll(fd, NewFileContent()) && ::fsync(fd) == 0;
    // The close stands first in the expression so that the descriptor is closed even after a
    // failed write.
    written = (::close(fd) == 0) && written;

    CreateResult result = CreateResult::Failed;
    if (written) {
        // link() gives the complete file its name only when the name is free. A file
        // system without hard links (FAT) refuses it: there the file is renamed into
        // place when the name is still free.
        if (::link(temp.c_str(), target.c_str()) == 0)
            result = CreateResult::Created;
        else if (errno == EEXIST)
            result = CreateResult::AlreadyExists;
        else if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOTSUP)
            result = RenameIfFree(temp, target);
    }
    ::unlink(temp.c_str());
    if (result == CreateResult::Created) {
        // Flushes the folder so that the new name also survives a power cut; a failure here leaves
        // the result Created.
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
    // stat follows links, so a link to a regular file passes, while a folder or device is refused.
    if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (!platform::MayReplaceFile(native))
        return false;  // read-only
    return document.Save(path);
}
