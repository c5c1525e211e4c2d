// make_setup_payload OUT.zip STAGE ICONS [--objcopy PROGRAM] [--leave-out NAME]...
//                    [--package-folder FOLDER]
// packs the staged program folders, the uninstaller and its launcher, the licence and
// the icons into the installer's payload: the programs and plug-ins stripped with
// PROGRAM as the Debian package strips them, folders named NAME (what a run leaves in
// the stage, which the package leaves out too) not packed. It prints the payload's
// size beside the size it takes installed, and beside them the Debian package's in
// FOLDER (the newest ledsuite_*.deb there), so that the two are compared on every
// build of the payload.

#include "PayloadStripper.h"
#include "SetupCommon/ZipWriter.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include <cstdio>
#include <cstring>
#include <optional>

namespace fs = std::filesystem;

namespace {

std::string Megabytes(uint64_t bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

// The newest suite package in `folder` (not its debug symbols) and its installed size
// in bytes, from its control file.
std::optional<std::pair<fs::path, uint64_t>> NewestPackage(const fs::path& folder)
{
    std::optional<std::pair<fs::path, uint64_t>> found;
    fs::file_time_type newest{};
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("ledsuite_", 0) != 0 || e.path().extension() != ".deb" || !e.is_regular_file(ec))
            continue;
        const auto written = e.last_write_time(ec);
        if (found && written <= newest)
            continue;
        QProcess field;
        field.start("dpkg-deb", {"--field", QString::fromStdString(e.path().string()), "Installed-Size"});
        if (!field.waitForFinished(-1) || field.exitCode() != 0)
            continue;
        bool number = false;
        const qulonglong kib = field.readAllStandardOutput().trimmed().toULongLong(&number);
        if (!number)
            continue;
        found = {{e.path(), static_cast<uint64_t>(kib) * 1024}};
        newest = written;
    }
    return found;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);  // for the processes it starts
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_setup_payload OUT.zip STAGE_FOLDER ICON_FOLDER [--objcopy PROGRAM] "
                             "[--leave-out NAME]... [--package-folder FOLDER]\n");
        return 2;
    }
    const fs::path archive = argv[1];
    const fs::path stage = argv[2];
    setup::ZipPackOptions options;
    fs::path objcopy, packages;
    for (int i = 4; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (valued && std::strcmp(argv[i], "--objcopy") == 0)
            objcopy = argv[++i];
        else if (valued && std::strcmp(argv[i], "--leave-out") == 0)
            options.leftOutFolders.push_back(argv[++i]);
        else if (valued && std::strcmp(argv[i], "--package-folder") == 0)
            packages = argv[++i];
        else {
            std::fprintf(stderr, "make_setup_payload: unknown argument '%s'\n", argv[i]);
            return 2;
        }
    }
    std::vector<std::pair<fs::path, std::string>> trees;
    for (const char* app : {"player", "controller", "design"})
        trees.push_back({stage / app, app});
    trees.push_back({stage / "setup/Brastel", "Brastel"});
    trees.push_back({stage / "setup/UnInstall", "UnInstall"});
    trees.push_back({stage / "licence", "licence"});
    trees.push_back({argv[3], "icons"});

    std::optional<setup::PayloadStripper> stripper;
    if (!objcopy.empty())
        stripper.emplace(objcopy, fs::path(archive.string() + ".stripped"));
    uint64_t installed = 0;
    options.prepare = [&](const fs::path& file, fs::path& from, std::string& error) {
        if (stripper && !stripper->Prepare(file, from, error))
            return false;
        std::error_code ec;
        installed += fs::file_size(from.empty() ? file : from, ec);
        return true;
    };
    std::string error;
    if (!setup::WriteZipOfTrees(archive, trees, 6, &error, options)) {
        std::fprintf(stderr, "make_setup_payload: %s\n", error.c_str());
        return 1;
    }
    std::error_code ec;
    std::printf("%s: %s, %s installed%s\n", archive.filename().c_str(), Megabytes(fs::file_size(archive, ec)).c_str(),
                Megabytes(installed).c_str(), stripper ? " (programs stripped)" : " (programs not stripped)");
    if (!packages.empty()) {
        if (const auto package = NewestPackage(packages))
            std::printf("%s: %s, %s installed\n", package->first.filename().c_str(),
                        Megabytes(fs::file_size(package->first, ec)).c_str(), Megabytes(package->second).c_str());
        else
            std::printf("no Debian package in %s to compare with (cpack -G DEB there makes it)\n",
                        packages.c_str());
    }
    return 0;
}
