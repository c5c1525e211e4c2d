#pragma once
// Where the editors keep the files they make for items: the program's "TempResource"
// in the user's own data folder (platform/UserFiles.h; never the program folder),
// private to the user, and new names that cannot meet an existing file.

#include <filesystem>
#include <string>

namespace editors {

// The user's resource folder, made (mode 0700) when missing; empty when it cannot be.
std::filesystem::path ResourceFolder();
// A new file `prefix` + unique part + `extension` created in `folder` (empty when
// none could be made). The file exists, empty, when this returns.
std::filesystem::path CreateUniqueFile(const std::filesystem::path& folder, const std::string& prefix,
                                       const std::string& extension);

}  // namespace editors
