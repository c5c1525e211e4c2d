#pragma once
// The active language in the applications' runinfo.ini files.

#include <filesystem>
#include <string>
#include <vector>

namespace setup {

// The run-info files of an installation, in the order they are written: the
// player's, the controller manager's and the design tool's.
std::vector<std::filesystem::path> RunInfoFiles(const std::filesystem::path& installFolder);

// Section "language", key "active" of the player's file; "_zh-cn" when absent.
std::string ReadActiveLanguage(const std::filesystem::path& installFolder);

// The language of the installation in `installFolder`: the one its install record
// (`recordFile`) keeps when the record names that folder, else the run-info file's.
std::string InstalledLanguage(const std::filesystem::path& recordFile, const std::filesystem::path& installFolder);

// Writes the suffix into every run-info file whose folder exists, and into the
// installing user's own copy of it (which the programs read, platform/UserFiles.h),
// so that the language chosen also holds for a user who ran the suite before;
// nothing for an empty suffix. Returns the number of the installation's files written.
int WriteActiveLanguage(const std::filesystem::path& installFolder, const std::string& suffix);

}  // namespace setup
