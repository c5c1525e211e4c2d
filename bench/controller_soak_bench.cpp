// The staged controller manager with the simulated sending card, left to detect on
// its own: its resident memory after the first tenth of the run beside its resident
// memory at the end (by default after 1 and after 10 minutes), with the ratio and
// the growth per second. A program that keeps nothing per cycle stays near 1.
//
//   controller_soak_bench [--minutes M] [--program PATH]
//
// M (default 10) is the whole run; the first figure is taken after M / 10. The
// program runs headless (offscreen) in a private runtime folder and is stopped at
// the end.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// VmRSS of the process in kilobytes; -1 when it has gone.
long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Waits until `at`, or returns false early when the child has ended.
bool WaitUntil(pid_t pid, Clock::time_point at)
{
    while (Clock::now() < at) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return false;
        std::this_thread::sleep_for(std::min<Clock::duration>(std::chrono::seconds(1), at - Clock::now()));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    double minutes = 10;
    std::string program = std::string(STAGE_DIR) + "/controller/Dravenholt";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--minutes") == 0 && i + 1 < argc) {
            minutes = std::strtod(argv[++i], nullptr);
        } else if (std::strcmp(argv[i], "--program") == 0 && i + 1 < argc) {
            program = argv[++i];
        } else {
            std::fprintf(stderr, "usage: %s [--minutes M] [--program PATH]\n", argv[0]);
            return 2;
        }
    }
    if (!(minutes > 0) || !std::filesystem::exists(program)) {
        std::fprintf(stderr, "controller_soak_bench: needs a positive --minutes and the staged program (%s)\n",
                     program.c_str());
        return 2;
    }

    std::string runtime = (std::filesystem::temp_directory_path() / "soak-XXXXXX").string();
    if (!::mkdtemp(runtime.data())) {
        std::perror("controller_soak_bench: mkdtemp");
        return 1;
    }
    ::chmod(runtime.c_str(), 0700);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("XDG_RUNTIME_DIR=" + runtime);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string simulated = "--simulated-card";
    std::vector<char*> args = {program.data(), simulated.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, program.c_str(), &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "controller_soak_bench: cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return 1;
    }

    const auto start = Clock::now();
    const auto total = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::ratio<60>>(minutes));
    const auto early = start + total / 10;
    const auto late = start + total;
    long earlyKb = -1, lateKb = -1;
    if (WaitUntil(child, early))
        earlyKb = ResidentKb(child);
    if (earlyKb >= 0 && WaitUntil(child, late))
        lateKb = ResidentKb(child);
    ::kill(child, SIGTERM);
    ::waitpid(child, nullptr, 0);
    std::error_code error;
    std::filesystem::remove_all(runtime, error);
    if (earlyKb < 0 || lateKb < 0) {
        std::fprintf(stderr, "controller_soak_bench: the controller manager ended before the run was over\n");
        return 1;
    }

    const double earlyMin = minutes / 10, seconds = (minutes - earlyMin) * 60;
    std::printf("controller manager with --simulated-card, detecting for %.1f minutes\n", minutes);
    std::printf("  resident after %5.1f min: %8.1f MB (baseline)\n", earlyMin, earlyKb / 1024.0);
    std::printf("  resident after %5.1f min: %8.1f MB\n", minutes, lateKb / 1024.0);
    std::printf("  ratio %.3f, growth %.2f KB/s between them\n", static_cast<double>(lateKb) / earlyKb,
                (lateKb - earlyKb) / seconds);
    return 0;
}
