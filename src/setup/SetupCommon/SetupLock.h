#pragma once
// Lock files in place of the named mutexes by which the player, the installer and the
// uninstaller see each other running: "<lock folder>/<name>.lock", held with flock by
// the running program. A lock counts as held only while its holder's process lives,
// so a crashed program never blocks the next start.

#include <filesystem>
#include <memory>
#include <string>

namespace setup {

class SetupLock {
public:
    // Takes the lock; null when another process holds it or it cannot be made.
    static std::unique_ptr<SetupLock> Acquire(const std::filesystem::path& folder, const std::string& name);
    // Whether another process holds the lock now.
    static bool IsHeld(const std::filesystem::path& folder, const std::string& name);

    ~SetupLock();
    SetupLock(const SetupLock&) = delete;
    SetupLock& operator=(const SetupLock&) = delete;

private:
    explicit SetupLock(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace setup
