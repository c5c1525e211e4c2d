#pragma once
// The per-user folders of a program. A program folder holds the shipped defaults and
// may be read-only (an install below /opt); whatever a program writes goes below the
// user's XDG folders instead, in a folder of its own named after the application
// ("player", "controller", "design": the one whose launcher the program folder holds,
// whatever that folder is called) or, for another program, the program folder's last
// component:
//
//   data     $XDG_DATA_HOME/ledsuite/<app>/     (~/.local/share)  libraries, user data
//   config   $XDG_CONFIG_HOME/ledsuite/<app>/   (~/.config)       settings
//   cache    $XDG_CACHE_HOME/ledsuite/<app>/    (~/.cache)        rendered pages, temp files
//
// Folder results end with '/'. Tests point the three roots at a folder of their own.
// Which file of a program lives in which area, and the first copy from the program
// folder, are in platform/UserFiles.h.

#include <string>

namespace platform {

enum class UserArea { Data, Config, Cache };

// The program's folder of that area, created (mode 0700 for what this call creates)
// when missing. Empty when it cannot be made or no home folder is known; `error`
// then says why.
std::string UserFolder(UserArea area, std::string* error = nullptr);

// The same folder of the program whose folder is `programFolder` (another program
// of the suite: the player writes the controller manager's driver associations).
std::string UserFolderOf(UserArea area, const std::string& programFolder, std::string* error = nullptr);

// The name the per-user folders carry for the running program: the application whose
// launcher (Startup, Dravenholt, Pellick) its folder holds, else the last component of
// the program folder, "program" when it has none.
std::string UserFolderAppName();
// The same name for the program of `programFolder`.
std::string UserFolderAppNameOf(const std::string& programFolder);

// Tests: the three areas become "<root>/data/", "<root>/config/" and "<root>/cache/"
// (no ledsuite/<app> level below them; another program's folders are one level
// deeper, "<root>/data/<app>/"); an empty text restores the XDG places.
void SetUserFolderOverride(const std::string& root);

}  // namespace platform
