#pragma once
// Which folders the suite may be installed into (and removed from).

#include "SetupMessage.h"

#include <filesystem>
#include <string>

namespace setup {

struct PathVerdict {
    bool usable = false;
    SetupMessage reason;  // why not, in words a user understands
};

// An install folder is usable when it is an absolute path without empty, "." or ".."
// components, is not the root, does not lie in one of the system's trees (/etc, /usr,
// /var, ... at any depth; below /usr/local is the machine's own), is not the top of
// /opt, /tmp, a mount folder, /home, a home folder itself or the user's own home, and
// the nearest folder of it that exists is a real folder the user may write into.
PathVerdict ValidateInstallPath(const std::string& folder);

// The same rules for a folder to be removed; it must exist.
PathVerdict ValidateRemovalPath(const std::string& folder);

// `relative` (with '/' separators) lies below `root` without passing through a
// symbolic link on the way: every existing intermediate folder is a real folder.
bool IsBelowWithoutLinks(const std::filesystem::path& root, const std::string& relative);

}  // namespace setup
