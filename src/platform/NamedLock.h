#pragma once
// Lock files in place of the named mutexes by which the player, the installer and the
// uninstaller see each other running: "<lock folder>/<name>.lock", held with flock by
// the running program. A lock counts as held only while its holder's process lives,
// so a crashed program never blocks the next start. The lock folder is the user's
// private temporary folder (platform::PrivateTempFolder).

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// The lock the player holds while it runs; the setup programs refuse to change an
// installation under a running player by it (their INFO's program_mutex).
inline constexpr const char* kPlayerRunningLock = "{377E3217-C2C7-416d-A3F8-75253D6E3DD4}";

class NamedLock {
public:
    // Takes the lock; null when another process holds it or it cannot be made.
    static std::unique_ptr<NamedLock> Acquire(const std::filesystem::path& folder, const std::string& name);
    // Whether another process holds the lock now.
    static bool IsHeld(const std::filesystem::path& folder, const std::string& name);

    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

private:
    explicit NamedLock(int fd) : m_fd(fd) {}
    int m_fd;
};

}  // namespace platform
