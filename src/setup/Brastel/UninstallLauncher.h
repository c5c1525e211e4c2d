#pragma once
// The uninstall launcher: the registered uninstall command of an installation. It
// finds the install folder (the install record, else its own folder), copies the
// uninstaller beside it into the user's private temporary folder (so that the
// uninstaller does not run from the folder it removes) and starts that copy with
// "-d" and the folder, without waiting. With the one argument "/install" it only
// makes the copy, which the installer then starts itself.

#include "SetupCommon/SetupInfo.h"
#include "SetupCommon/SetupPlaces.h"

#include <filesystem>
#include <string>
#include <vector>

namespace setup {

struct LaunchResult {
    std::filesystem::path copy;  // the uninstaller's copy, empty on failure
    std::string error;
    bool started = false;
    int pid = -1;  // the started uninstaller
};

LaunchResult LaunchUninstaller(const SetupInfo& info, const SetupPlaces& places,
                               const std::filesystem::path& launcherFolder, const std::vector<std::string>& arguments);

}  // namespace setup
