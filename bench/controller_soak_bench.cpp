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

#include "SoakChild.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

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

    SoakChild child;
    if (!child.Start(program, {"--simulated-card"}, {"QT_QPA_PLATFORM=offscreen"}, true))
        return 1;
    const std::chrono::duration<double> total = std::chrono::duration<double, std::ratio<60>>(minutes);
    long earlyKb = -1, lateKb = -1;
    if (child.WaitUntil(total / 10))
        earlyKb = child.ResidentKb();
    if (earlyKb >= 0 && child.WaitUntil(total))
        lateKb = child.ResidentKb();
    child.Stop();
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
