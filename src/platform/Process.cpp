#include "platform/Process.h"

#include "platform/ChildCollector.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <utility>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

// The attributes and file actions of one posix_spawn call.
class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawnattr_init(&m_attr);
        posix_spawn_file_actions_init(&m_actions);
        // The child starts with no blocked signals and every handler at its default,
        // whatever this process ignores (SIGPIPE, for example).
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&m_attr, &none);
        posix_spawnattr_setsigdefault(&m_attr, &all);
        posix_spawnattr_setflags(&m_attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        // Sockets, pipes and files of this process are none of the child's business.
        posix_spawn_file_actions_addclosefrom_np(&m_actions, 3);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&m_actions);
        posix_spawnattr_destroy(&m_attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    int ChangeFolder(const std::string& folder) { return posix_spawn_file_actions_addchdir_np(&m_actions, folder.c_str()); }
    // The child leads a new process group whose id is its pid.
    void OwnProcessGroup()
    {
        short flags = 0;
        posix_spawnattr_getflags(&m_attr, &flags);
        posix_spawnattr_setpgroup(&m_attr, 0);
        posix_spawnattr_setflags(&m_attr, static_cast<short>(flags | POSIX_SPAWN_SETPGROUP));
    }

    const posix_spawnattr_t* attr() const { return &m_attr; }
    const posix_spawn_file_actions_t* actions() const { return &m_actions; }

private:
    posix_spawnattr_t m_attr;
    posix_spawn_file_actions_t m_actions;
};

// The state letter of /proc/<pid>/stat ('R', 'S', 'Z', ...), or 0 when unreadable.
char ProcessState(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return 0;
    // "pid (name) S ...": the name may itself hold ") ", so look for the last one.
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size())
        return 0;
    return line[close + 2];
}

// The process group of /proc/<pid>/stat (its fifth field) with the state letter, or
// {0, 0} when unreadable.
std::pair<pid_t, char> GroupAndState(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line))
        return {0, 0};
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size())
        return {0, 0};
    // ") S ppid pgrp ..."
    char state = 0;
    long parent = 0;
    long group = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %ld %ld", &state, &parent, &group) != 3)
        return {0, 0};
    return {static_cast<pid_t>(group), state};
}

// Collects an ended child; true when `pid` was one and has been collected. With
// `block` it waits for the child, which the caller knows to have ended.
bool Reap(pid_t pid, int* exitCode, bool block = false)
{
    int status = 0;
    pid_t rc;
    do {
        rc = ::waitpid(pid, &status, block ? 0 : WNOHANG);
    } while (rc < 0 && errno == EINTR);
    if (rc != pid)
        return false;
    if (exitCode)
        *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    return true;
}

bool IsChild(pid_t pid)
{
    siginfo_t info {};
    const int rc = ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    return !(rc < 0 && errno == ECHILD);
}

// Waits until `pid` ends or the time is up; true when it ended.
bool WaitUntilEnded(pid_t pid, int timeoutMs)
{
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        int rc;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        do {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            rc = ::poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        } while (rc < 0 && errno == EINTR);
        ::close(fd);
        return rc > 0;
    }
    if (errno == ESRCH)
        return true;
    // Kernels without process descriptors: look again every few milliseconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (!IsProcessRunning(pid))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string ResolvedPath(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : resolved.string();
}

}  // namespace

namespace {

ProcessStart Start(const std::string& executable, const std::vector<std::string>& arguments,
                   const std::string& workingFolder, bool ownGroup)
{
    ProcessStart result;
    if (executable.empty()) {
        result.error = "no program given";
        return result;
    }
    if (::access(executable.c_str(), X_OK) != 0) {
        result.error = "cannot run '" + executable + "': " + ErrnoText(errno);
        return result;
    }
    SpawnSetup setup;
    if (!workingFolder.empty()) {
        struct stat st {};
        if (::stat(workingFolder.c_str(), &st) != 0) {
            result.error = "working folder '" + workingFolder + "' is not usable: " + ErrnoText(errno);
            return result;
        }
        if (!S_ISDIR(st.st_mode)) {
            result.error = "working folder '" + workingFolder + "' is not a folder";
            return result;
        }
        if (const int rc = setup.ChangeFolder(workingFolder); rc != 0) {
            result.error = "cannot set working folder '" + workingFolder + "': " + ErrnoText(rc);
            return result;
        }
    }

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(executable.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    if (ownGroup)
        setup.OwnProcessGroup();
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, executable.c_str(), setup.actions(), setup.attr(), argv.data(), environ);
    if (rc != 0) {
        result.error = "cannot start '" + executable + "': " + ErrnoText(rc);
        return result;
    }
    result.pid = pid;
    return result;
}

}  // namespace

ProcessStart StartProcess(const std::string& executable, const std::vector<std::string>& arguments,
                          const std::string& workingFolder)
{
    return Start(executable, arguments, workingFolder, false);
}

ProcessStart StartProcessGroup(const std::string& executable, const std::vector<std::string>& arguments,
                               const std::string& workingFolder)
{
    return Start(executable, arguments, workingFolder, true);
}

bool IsProcessRunning(pid_t pid)
{
    if (pid <= 0)
        return false;
    if (::kill(pid, 0) != 0 && errno != EPERM)
        return false;
    const char state = ProcessState(pid);
    return state != 'Z' && state != 'X' && state != 'x';
}

WaitResult WaitForProcess(pid_t pid, int timeoutMs, int* exitCode)
{
    if (exitCode)
        *exitCode = -1;
    if (pid <= 0)
        return WaitResult::Failed;
    const bool child = IsChild(pid);
    if (child && Reap(pid, exitCode))
        return WaitResult::Ended;
    if (!child && !IsProcessRunning(pid))
        return WaitResult::Ended;
    if (!WaitUntilEnded(pid, timeoutMs < 0 ? 0 : timeoutMs))
        return WaitResult::TimedOut;
    if (child)
        Reap(pid, exitCode, true);
    return WaitResult::Ended;
}

void CollectWhenEnded(pid_t pid)
{
    ChildCollector::OfThisModule().Add(pid);
}

bool StopProcess(pid_t pid, std::string* error)
{
    // 0 and negative numbers would signal whole process groups.
    if (pid <= 0) {
        if (error)
            *error = "no process " + std::to_string(pid);
        return false;
    }
    if (::kill(pid, SIGTERM) != 0) {
        if (error)
            *error = "cannot stop process " + std::to_string(pid) + ": " + ErrnoText(errno);
        return false;
    }
    return true;
}

std::vector<pid_t> ProcessGroupMembers(pid_t group)
{
    std::vector<pid_t> members;
    if (group <= 0)
        return members;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return members;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long value = std::strtol(entry->d_name, &end, 10);
        if (value <= 0 || *end != '\0')
            continue;
        const auto [ofGroup, state] = GroupAndState(static_cast<pid_t>(value));
        if (ofGroup == group && state != 'Z' && state != 'X' && state != 'x')
            members.push_back(static_cast<pid_t>(value));
    }
    ::closedir(proc);
    return members;
}

void EndProcessGroup(pid_t leader, int graceMs)
{
    // 0 and negative numbers would name this process's own group or all processes.
    if (leader <= 0)
        return;
    // The leader is collected as soon as it has ended (not being a child of this
    // process counts as collected).
    bool collected = false;
    const auto gone = [leader, &collected] {
        if (!collected) {
            int status = 0;
            const pid_t rc = ::waitpid(leader, &status, WNOHANG);
            collected = rc == leader || (rc < 0 && errno == ECHILD);
        }
        return collected && ProcessGroupMembers(leader).empty();
    };
    // Waits at most `ms` for the group to go; polls, since only the leader can be
    // waited for.
    const auto waitFor = [&](int ms) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!gone()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    };
    ::kill(-leader, SIGTERM);
    if (waitFor(graceMs < 0 ? 0 : graceMs))
        return;
    ::kill(-leader, SIGKILL);
    waitFor(5000);
}

std::vector<pid_t> FindProcessesByExecutable(const std::string& executable)
{
    std::vector<pid_t> found;
    const std::string wanted = ResolvedPath(executable);
    const pid_t self = ::getpid();
    const uid_t user = ::geteuid();
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return found;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long value = std::strtol(entry->d_name, &end, 10);
        if (value <= 0 || *end != '\0' || value == self)
            continue;
        const std::string folder = std::string("/proc/") + entry->d_name;
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0 || st.st_uid != user)
            continue;
        char buffer[4096];
        const ssize_t n = ::readlink((folder + "/exe").c_str(), buffer, sizeof(buffer) - 1);
        if (n <= 0)
            continue;
        std::string exe(buffer, static_cast<size_t>(n));
        // A program replaced on disk while it runs shows as "<path> (deleted)".
        constexpr std::string_view deleted = " (deleted)";
        if (exe.size() > deleted.size() && exe.ends_with(deleted))
            exe.resize(exe.size() - deleted.size());
        if (exe == wanted && ProcessState(static_cast<pid_t>(value)) != 'Z')
            found.push_back(static_cast<pid_t>(value));
    }
    ::closedir(proc);
    return found;
}

}  // namespace platform
