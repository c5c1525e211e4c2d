#pragma once
// What an uninstall removes, worked out before anything is touched.
//
// Only what the install manifest lists is removed, with one exception the user
// decides: the user data, that is everything inside the keep folders ("userdata" of
// the install folder and of every listed sub-folder, and "TempResource"). Folders
// match by whole path components with the exact spelling, so "userdata2" or
// "UserData" are no keep folders. Files the user put elsewhere in the install folder
// are not the installation's and stay.

#include "Manifest.h"
#include "SetupMessage.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace setup {

struct UninstallPlan {
    std::filesystem::path installFolder;
    std::vector<std::string> keepFolders;  // relative
    std::vector<std::string> deleteFiles;  // manifest files outside the keep folders
    std::vector<std::string> lastFiles;    // the uninstaller and its launcher: removed last
    std::vector<std::string> userFiles;    // every file inside the keep folders (manifest or not)
    std::vector<std::string> userFolders;  // folders inside the keep folders, deepest first
    std::vector<std::string> folders;      // manifest folders, deepest first
    bool createdRoot = false;

    bool HasUserData() const { return !userFiles.empty(); }
    size_t Steps(bool keepUserData) const
    {
        return deleteFiles.size() + lastFiles.size() + (keepUserData ? 0 : userFiles.size() + userFolders.size());
    }

    // Builds the plan from the folder's manifest; false with a message when the folder
    // may not be removed or holds no installation. `lastFiles` (relative, such as the
    // uninstaller and its launcher) go only once everything else went, so that a pass
    // that could not finish leaves what a second run needs.
    static bool Make(const std::filesystem::path& installFolder, const std::vector<std::string>& listedFolders,
                     UninstallPlan& plan, SetupMessage& error, const std::vector<std::string>& lastFiles = {});
};

struct UninstallOutcome {
    size_t removed = 0;
    std::vector<SetupMessage> failed;  // paths that could not be removed, with the reason
};

// Carries out a plan: the files, then (unless kept) the user data, then the emptied
// folders of the manifest; when all of that went, the last files, the manifest itself
// and the install folder when the installer made it and it is empty. Nothing is
// followed through a link. `step` gets every path removed, with the count so far.
UninstallOutcome CarryOut(const UninstallPlan& plan, bool keepUserData,
                          const std::function<void(size_t done, const std::string& path, bool userData)>& step = {});

}  // namespace setup
