/*
 * Start builds the child's environment and arguments, spawns it and notes the time that WaitUntil
 * measures from. While it runs, the figures come from its text files under /proc. Alive both tests
 * for and reaps an ended child, and Stop, which the destructor also calls, ends the process and
 * then removes the runtime folder.
 */
#include "SoakChild.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace {

std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

SoakChild::~SoakChild() { Stop(); }

bool SoakChild::Start(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& environment, bool privateRuntime)
{
    std::vector<std::string> replaced = environment;
    if (privateRuntime) {
        std::string folder = (std::filesystem::temp_directory_path() / "soak-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so folder holds the real
        // path afterwards.
        if (!::mkdtemp(folder.data())) {
            std::perror("soak: mkdtemp");
            return false;
        }
        ::chmod(folder.c_str(), 0700);
        m_runtime = folder;
        replaced.push_back("XDG_RUNTIME_DIR=" + folder);
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Only the names before '=' are compared. An inherited entry that is replaced must be
        // dropped, or the child would hold two values for one name.
        const bool overridden = std::any_of(replaced.begin(), replaced.end(),
                                            [&](const std::string& r) { return NameOf(r) == NameOf(entry); });
        if (!overridden)
            env.push_back(entry);
    }
    env.insert(env.end(), replaced.begin(), replaced.end());
    std::vector<char*> envp;
    // These pointers lead into the strings of env, so env must not change until the spawn is done.
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (std::string& arg : argv)
        argp.push_back(arg.data());
    argp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    m_start = std::chrono::steady_clock::now();
    // posix_spawn returns the error number itself, which is why strerror gets spawned and not
    // errno. The program is taken as a path, with no search through PATH.
    const int spawned = ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "soak: cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        m_pid = -1;
        // With m_pid at -1 this only clears away the runtime folder.
        Stop();
        return false;
    }
    return true;
}

bool SoakChild::Alive() const
{
    int status = 0;
    // waitpid gives 0 while the child runs. Once it has ended, the first call reaps it and returns
    // its pid and later calls return -1, so the answer stays false.
    return m_pid > 0 && ::waitpid(m_pid, &status, WNOHANG) == 0;
}

bool SoakChild::WaitUntil(std::chrono::duration<double> since) const
{
    const auto at = m_start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(since);
    while (std::chrono::steady_clock::now() < at) {
        if (!Alive())
            return false;
        // Sleeping at most a second at a time lets an early end of the child be noticed soon.
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(std::chrono::seconds(1), at - std::chrono::steady_clock::now()));
    }
    return Alive();
}

long SoakChild::ResidentKb() const
{
    std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    // Also reached for an ended child not yet reaped, whose status has no VmRSS line.
    return -1;
}

int SoakChild::AnonymousMappings() const
{
    std::ifstream maps("/proc/" + std::to_string(m_pid) + "/maps");
    if (!maps)
        return -1;
    std::string line;
    int count = 0;
    while (std::getline(maps, line)) {
        // A line without a file ends in device 00:00 and inode 0, perhaps followed by spaces.
        // Named regions such as [heap] end in a bracket and are not counted.
        const size_t last = line.find_last_not_of(' ');
        if (last != std::string::npos && line[last] == '0' && line.find(" 00:00 0") != std::string::npos)
            ++count;
    }
    return count;
}

void SoakChild::Stop()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        // Fifty waits of 100 ms give the 5 s of grace; the loop ends early once the child is gone.
        for (int i = 0; i < 50 && Alive(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (Alive())
            ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        // Makes a second Stop, such as the destructor's after an explicit call, skip the process
        // part.
        m_pid = -1;
    }
    if (!m_runtime.empty()) {
        std::error_code error;
        // The error_code form reports a failed removal without throwing a filesystem error, which
        // matters because the destructor comes through here.
        std::filesystem::remove_all(m_runtime, error);
        m_runtime.clear();
    }
}
