/*
 * Named locks between processes, built on flock over one file per name: the lock is the kernel's
 * hold on the open file, not the file's existence, so a leftover file blocks nobody.
 */
#include "SetupLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace setup {
namespace {
// A slash in the name would lead into another folder, so "a/b" becomes "a_b.lock".
std::string LockFile(const std::filesystem::path& folder, const std::string& name)
{
    std::string safe;
    for (char c : name)
        safe += (c == '/' || c == '\0') ? '_' : c;
    return (folder / (safe + ".lock")).string();
}
}  // namespace

std::unique_ptr<SetupLock> SetupLock::Acquire(const std::filesystem::path& folder, const std::string& name)
{
    const int fd = ::open(LockFile(folder, name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return nullptr;
    // Does not wait: a lock held elsewhere gives null at once.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SetupLock>(new SetupLock(fd));
}

bool SetupLock::IsHeld(const std::filesystem::path& folder, const std::string& name)
{
    const int fd = ::open(LockFile(folder, name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // A shared lock is refused while another open file holds the exclusive one; if granted,
    // closing the descriptor drops it again.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

SetupLock::~SetupLock()
{
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
}

}  // namespace setup
