#pragma once
// The desktop menu and desktop entries of an installation (freedesktop .desktop files
// in place of shell links).

#include "SetupInfo.h"
#include "SetupPlaces.h"

#include <filesystem>
#include <string>
#include <vector>

namespace setup {

struct DesktopEntryFile {
    std::filesystem::path path;
    std::string content;
};

// One argument of an Exec line, quoted by the desktop entry rules when it needs it.
std::string QuoteExecArgument(const std::string& argument);

// The icon files of the entries (either may be empty: the entry then names none).
struct DesktopEntryIcons {
    std::filesystem::path program;    // the player's
    std::filesystem::path uninstall;  // the setup programs'
};

// The three entries: the player in the menu, the uninstaller in the menu, the player
// on the desktop.
std::vector<DesktopEntryFile> DesktopEntriesFor(const SetupInfo& info, const SetupPlaces& places,
                                                const std::filesystem::path& programPath,
                                                const std::filesystem::path& uninstallPath,
                                                const DesktopEntryIcons& icons, const std::string& locationText);

// Writes them (atomically, the desktop one executable as desktops want); false with
// `error` at the first that fails.
bool WriteDesktopEntries(const std::vector<DesktopEntryFile>& entries, std::string* error);

// Removes the entries of the installation; files that are not there are no error.
void RemoveDesktopEntries(const SetupInfo& info, const SetupPlaces& places);

}  // namespace setup
