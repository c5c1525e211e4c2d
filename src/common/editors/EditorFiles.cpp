/*
 * Finds the user's resource folder and reserves fresh file names in it by creating each file
 * empty.
 */
#include "common/editors/EditorFiles.h"

#include "platform/UserFiles.h"

#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace editors {

std::filesystem::path ResourceFolder()
{
    const std::string folder = platform::UserPath("TempResource/");
    // With the trailing slash, parent_path drops just that slash: a/TempResource/ becomes
    // a/TempResource.
    return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder).parent_path();
}

std::filesystem::path CreateUniqueFile(const std::filesystem::path& folder, const std::string& prefix,
                                       const std::string& extension)
{
    if (folder.empty())
        return {};
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string unique = QUuid::createUuid().toString(QUuid::Id128).left(16).toStdString();
        const std::filesystem::path path = folder / (prefix + unique + extension);
        // Exclusive: an existing file (or a planted link) is never reused.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        // Only a taken name is worth another try, up to 16 in all; other errors, such as a missing
        // folder, would just repeat.
        if (errno != EEXIST)
            return {};
    }
    return {};
}

}  // namespace editors
