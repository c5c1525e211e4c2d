#pragma once
// The module library: the module driver files (.MDR) of the user's module library
// folder and of the shipped one (ModLib/, see common/design/DesignLibrary.h) that the
// module pages offer.

#include <filesystem>
#include <vector>

namespace caltrin {

class ModuleLibrary {
public:
    // The library folders of this user and installation, the user's first.
    static std::vector<std::filesystem::path> Folders();
    // Every file of `folder` whose extension is ".MDR" in any letter case, sub-folders
    // searched where they are met (depth first); names beginning with "." are
    // skipped. Nothing for a folder that does not exist.
    static std::vector<std::filesystem::path> Scan(const std::filesystem::path& folder);
    // The files of each folder in turn.
    static std::vector<std::filesystem::path> Scan(const std::vector<std::filesystem::path>& folders);
};

}  // namespace caltrin
