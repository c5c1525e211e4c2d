// The installer and the uninstaller on real amounts of files.
//
// Install: the real payload (the staged player, controller manager and design tool
// packed as the installer's ZIP) unpacked with its checks and manifest, beside a
// plain recursive copy of the same staged folders.
// Uninstall: that installation with 100,000 user files in its userdata folders,
// planned and removed with the user data, beside a plain recursive removal of the
// same tree.
// Subject and baseline are timed in alternating pairs (BenchSupport.h).

#include "BenchSupport.h"
#include "SetupCommon/ArchiveExtractor.h"
#include "SetupCommon/UninstallPlan.h"
#include "SetupCommon/ZipWriter.h"
#include "platform/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using benchsupport::PrintRatio;

namespace {

// These names serve as the folders under the stage, the top-level names given to the packer and
// the folders expected under an installation, so a change here must also reach the list passed to
// UninstallPlan::Make.
const char* const kApps[] = {"player", "controller", "design"};

// Spreads the files over the applications in turn, 300 consecutive indices to a set number, which
// puts 100 files in each full folder. Index 301 goes to controller/userdata/set1/item301.dat, as
// 301 % 3 is 1 and 301 / 300 is 1.
void AddUserFiles(const fs::path& root, int count)
{
    for (int i = 0; i < count; ++i) {
        const fs::path folder = root / kApps[i % 3] / "userdata" / ("set" + std::to_string(i / 300));
        // Since 300 is a multiple of 3, the first three indices of a set meet each application
        // once, so every folder exists before its first file and later files skip the call.
        if (i % 300 < 3)
            fs::create_directories(folder);
        std::ofstream(folder / ("item" + std::to_string(i) + ".dat")) << "user data " << i << '\n';
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const fs::path stage = argc > 1 ? fs::path(argv[1]) : fs::path(LEDSUITE_STAGE_DIR);
    // atoi gives 0 for text that is not a number, and the uninstall is then timed without user
    // files.
    const int userFiles = argc > 2 ? std::atoi(argv[2]) : 100000;
    // The process id keeps the folders of simultaneous runs apart.
    const fs::path work = fs::temp_directory_path() / ("setup_bench." + std::to_string(::getpid()));
    fs::create_directories(work);

    std::vector<std::pair<fs::path, std::string>> trees;
    for (const char* app : kApps)
        trees.push_back({stage / app, app});
    std::string error;
    const fs::path archive = work / "payload.zip";
    if (!setup::WriteZipOfTrees(archive, trees, 6, &error)) {
        std::fprintf(stderr, "setup_bench: cannot pack %s: %s\n", stage.c_str(), error.c_str());
        return 1;
    }
    // The archive is held in memory, so reading it from disk is not part of the install time.
    std::string payload;
    platform::ReadWholeFile(archive, payload);
    fs::remove(archive);
    size_t entries = 0;

    const auto install = benchsupport::TimePairs(
        4,
        [&] {
            const fs::path target = work / "installed";
            const double ms = benchsupport::TimeMs([&] {
                const auto result = setup::ArchiveExtractor::Install(payload, target);
                if (!result.ok) {
                    std::fprintf(stderr, "setup_bench: %s\n", setup::English(result.error).c_str());
                    std::abort();
                }
                entries = result.entries;
            });
            // Removed after the clock has stopped: the next install starts without a target, and
            // the clean-up does not count.
            fs::remove_all(target);
            return ms;
        },
        [&] {
            const fs::path target = work / "copied";
            const double ms = benchsupport::TimeMs([&] {
                // The recursive copy creates target/player itself but not a missing parent, so the
                // target must exist first.
                fs::create_directories(target);
                for (const char* app : kApps)
                    fs::copy(stage / app, target / app, fs::copy_options::recursive);
            });
            fs::remove_all(target);
            return ms;
        });
    std::printf("payload: %zu entries, %.1f MB packed\n", entries, payload.size() / 1e6);
    PrintRatio("install of the real payload", install.subject, "plain copy of the tree", install.baseline);

    const auto uninstall = benchsupport::TimePairs(
        2,
        [&] {
            // Installing and adding the user files happen before TimeMs, so only planning and
            // removal are timed.
            const fs::path target = work / "installed";
            setup::ArchiveExtractor::Install(payload, target);
            AddUserFiles(target, userFiles);
            return benchsupport::TimeMs([&] {
                setup::UninstallPlan plan;
                setup::SetupMessage why;
                if (!setup::UninstallPlan::Make(target, {"player", "controller", "design"}, plan, why))
                    std::abort();
                const auto outcome = setup::CarryOut(plan, false);
                // The target itself must be gone, user files included; otherwise the figure would
                // not compare with the baseline's remove_all.
                if (!outcome.failed.empty() || fs::exists(target))
                    std::abort();
            });
        },
        [&] {
            const fs::path target = work / "copied";
            fs::create_directories(target);
            for (const char* app : kApps)
                fs::copy(stage / app, target / app, fs::copy_options::recursive);
            AddUserFiles(target, userFiles);
            // The timed work is itself the clean-up, so the next pair finds no old tree.
            return benchsupport::TimeMs([&] { fs::remove_all(target); });
        });
    char figure[96];
    std::snprintf(figure, sizeof figure, "uninstall with %d user files", userFiles);
    PrintRatio(figure, uninstall.subject, "plain removal of the tree", uninstall.baseline);
    std::printf("(medians of %d and %d pairs; per-pair ratios %.2f-%.2f and %.2f-%.2f)\n", install.pairs,
                uninstall.pairs, install.lowest, install.highest, uninstall.lowest, uninstall.highest);
    fs::remove_all(work);
    return 0;
}
