// make_setup_payload OUT.zip STAGE ICONS: packs the staged program folders, the
// uninstaller and its launcher, the licence and the icons into the installer's payload.

#include "SetupCommon/ZipWriter.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_setup_payload OUT.zip STAGE_FOLDER ICON_FOLDER\n");
        return 2;
    }
    const std::filesystem::path stage = argv[2];
    std::vector<std::pair<std::filesystem::path, std::string>> trees;
    for (const char* app : {"player", "controller", "design"})
        trees.push_back({stage / app, app});
    trees.push_back({stage / "setup/Brastel", "Brastel"});
    trees.push_back({stage / "setup/UnInstall", "UnInstall"});
    trees.push_back({stage / "licence", "licence"});
    trees.push_back({argv[3], "icons"});
    std::string error;
    if (!setup::WriteZipOfTrees(argv[1], trees, 6, &error)) {
        std::fprintf(stderr, "make_setup_payload: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
