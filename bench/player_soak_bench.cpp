// The player's resident memory over a long run: starts the staged player on the
// demo solution (offscreen unless a display is given), reads its resident set after
// one minute and again after the whole run (10 minutes unless --minutes says
// otherwise), and prints the second beside the first with the difference and the
// ratio. A player that runs for days must stay flat: the difference should be well
// under 2 MB.
//
//   player_soak_bench [--minutes N] [--player FOLDER] [--solution FILE]
//
// --player names another staged player folder (a copy, so that a build meanwhile
// does not replace the modules under the running player).

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#ifndef PLAYER_STAGE_DIR
#error "PLAYER_STAGE_DIR names the staged player folder"
#endif

namespace {

// VmRSS of the process in kB; -1 when it is gone.
long ResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Anonymous mappings of the process (the allocator's arenas and large blocks).
int AnonymousMappings(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    int count = 0;
    while (std::getline(maps, line)) {
        const size_t last = line.find_last_not_of(' ');
        if (last != std::string::npos && line[last] == '0' && line.find(" 00:00 0") != std::string::npos)
            ++count;
    }
    return count;
}

bool Alive(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == 0;
}

// Waits until `seconds` after `start`; false when the player ended meanwhile.
bool WaitUntil(const timespec& start, double seconds, pid_t pid)
{
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const double passed = double(now.tv_sec - start.tv_sec) + double(now.tv_nsec - start.tv_nsec) / 1e9;
        if (passed >= seconds)
            return true;
        if (!Alive(pid))
            return false;
        const double left = seconds - passed;
        const timespec nap{left > 1.0 ? 1 : 0, left > 1.0 ? 0 : long(left * 1e9)};
        nanosleep(&nap, nullptr);
    }
}

void Stop(pid_t pid)
{
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 50 && Alive(pid); ++i) {
        const timespec nap{0, 100'000'000};
        nanosleep(&nap, nullptr);
    }
    if (Alive(pid)) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    double minutes = 10;
    std::string stage = PLAYER_STAGE_DIR;
    std::string solution;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--minutes" && i + 1 < argc)
            minutes = std::strtod(argv[++i], nullptr);
        else if (arg == "--player" && i + 1 < argc)
            stage = argv[++i];
        else if (arg == "--solution" && i + 1 < argc)
            solution = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--minutes N] [--player FOLDER] [--solution FILE]\n", argv[0]);
            return 2;
        }
    }
    if (solution.empty())
        solution = stage + "/Demo/Demo.slw";
    if (minutes <= 1) {
        std::fprintf(stderr, "--minutes must be more than 1 (the first reading is taken after one minute)\n");
        return 2;
    }
    const std::string program = stage + "/Startup";
    if (::access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), std::strerror(errno));
        return 1;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("fork");
        return 1;
    }
    if (pid == 0) {
        // The player's own output is not the bench's.
        if (std::FILE* null = std::freopen("/dev/null", "w", stdout))
            (void)null;
        if (std::FILE* null = std::freopen("/dev/null", "w", stderr))
            (void)null;
        std::vector<char*> args = {const_cast<char*>(program.c_str()), const_cast<char*>("--solution"),
                                   const_cast<char*>(solution.c_str()), nullptr};
        ::execv(program.c_str(), args.data());
        std::_Exit(127);
    }

    std::printf("playing %s for %.1f minutes (player %d)\n", solution.c_str(), minutes, int(pid));
    std::fflush(stdout);
    if (!WaitUntil(start, 60, pid)) {
        std::fprintf(stderr, "the player ended before the first minute\n");
        return 1;
    }
    const long first = ResidentKb(pid);
    const int firstMaps = AnonymousMappings(pid);
    std::printf("after 1 min: %.1f MB resident, %d anonymous mappings\n", first / 1024.0, firstMaps);
    std::fflush(stdout);
    if (!WaitUntil(start, minutes * 60, pid)) {
        std::fprintf(stderr, "the player ended before %.1f minutes\n", minutes);
        return 1;
    }
    const long last = ResidentKb(pid);
    const int lastMaps = AnonymousMappings(pid);
    Stop(pid);
    if (first <= 0 || last <= 0) {
        std::fprintf(stderr, "the resident set could not be read\n");
        return 1;
    }
    char figure[64];
    std::snprintf(figure, sizeof figure, "resident after %.1f min", minutes);
    std::printf("%-32s %8.1f MB   %-24s %8.1f MB   difference %+6.1f MB   ratio %5.3f\n", figure, last / 1024.0,
                "resident after 1 min", first / 1024.0, (last - first) / 1024.0, double(last) / double(first));
    std::printf("anonymous mappings %d after %.1f min, %d after 1 min\n", lastMaps, minutes, firstMaps);
    return 0;
}
