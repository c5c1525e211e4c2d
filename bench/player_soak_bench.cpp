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

#include "SoakChild.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#ifndef PLAYER_STAGE_DIR
#error "PLAYER_STAGE_DIR names the staged player folder"
#endif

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
    std::vector<std::string> environment;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        environment.push_back("QT_QPA_PLATFORM=offscreen");

    SoakChild player;
    if (!player.Start(program, {"--solution", solution}, environment, false))
        return 1;
    std::printf("playing %s for %.1f minutes (player %d)\n", solution.c_str(), minutes, int(player.Pid()));
    std::fflush(stdout);
    using Minutes = std::chrono::duration<double, std::ratio<60>>;
    if (!player.WaitUntil(Minutes(1))) {
        std::fprintf(stderr, "the player ended before the first minute\n");
        return 1;
    }
    const long first = player.ResidentKb();
    const int firstMaps = player.AnonymousMappings();
    std::printf("after 1 min: %.1f MB resident, %d anonymous mappings\n", first / 1024.0, firstMaps);
    std::fflush(stdout);
    if (!player.WaitUntil(Minutes(minutes))) {
        std::fprintf(stderr, "the player ended before %.1f minutes\n", minutes);
        return 1;
    }
    const long last = player.ResidentKb();
    const int lastMaps = player.AnonymousMappings();
    player.Stop();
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
