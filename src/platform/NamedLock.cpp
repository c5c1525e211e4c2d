/*
 * Ties a name to a file in the folder and locks it exclusively without waiting; the descriptor
 * kept in the object carries the lock, and the file stays behind.
 */
#include "platform/NamedLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {
std::string LockFile(const std::filesystem::path& folder, const std::string& name)
{
    // A slash would name a subfolder: "a/b" becomes a_b.lock, the same lock as "a_b".
    std::string safe;
    for (char c : name)
        safe += (c == '/' || c == '\0') ? '_' : c;
    return (folder / (safe + ".lock")).string();
}
}  // namespace

std::unique_ptr<NamedLock> NamedLock::Acquire(const std::filesystem::path& folder, const std::string& name)
{
    const int fd = ::open(LockFile(folder, name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<NamedLock>(new NamedLock(fd));
}

bool NamedLock::IsHeld(const std::filesystem::path& folder, const std::string& name)
{
    const int fd = ::open(LockFile(folder, name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // flock belongs to the open file, so a lock this process itself holds counts too.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

NamedLock::~NamedLock()
{
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
}

}  // namespace platform
