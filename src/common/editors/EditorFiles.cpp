#include "common/editors/EditorFiles.h"

#include <QStandardPaths>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace editors {

std::filesystem::path ResourceFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        return {};
    const std::filesystem::path folder = std::filesystem::path(data.toStdString()) / "TempResource";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error))
        return {};
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    return folder;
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
        if (errno != EEXIST)
            return {};
    }
    return {};
}

}  // namespace editors
