#pragma once
// Where the setup programs keep what the Windows form kept in the registry, the
// shell folders and the named mutexes. Tests point all of them at a scratch folder.

#include <filesystem>
#include <string>

namespace setup {

struct SetupPlaces {
    std::filesystem::path recordFolder;        // holds <tarn>/<program>/install.ini
    std::filesystem::path applicationsFolder;  // the desktop menu's .desktop entries
    std::filesystem::path desktopFolder;       // the user's desktop
    std::filesystem::path lockFolder;          // the lock files standing for the named mutexes
    std::string lockFolderError = {};          // why there is none, when lockFolder is empty

    // The user's own places: $XDG_CONFIG_HOME (~/.config), $XDG_DATA_HOME/applications
    // (~/.local/share/applications), the XDG desktop folder (~/Desktop) and the private
    // per-user temporary folder. An administrator (root) installs for every user of the
    // machine: the menu entries go to kSystemApplications, which every user's desktop
    // reads. With LEDSUITE_SETUP_ROOT set, everything goes below it.
    static SetupPlaces Default();
    static SetupPlaces Default(bool administrator);

    static constexpr const char* kSystemApplications = "/usr/local/share/applications";
};

}  // namespace setup
