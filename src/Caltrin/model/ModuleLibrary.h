#pragma once
// The module library: the module driver files (.MDR) below the library folder
// ("ModLib" in the program folder) that the module pages offer.

#include <filesystem>
#include <vector>

namespace caltrin {

class ModuleLibrary {
public:
    // The library folder of this installation.
    static std::filesystem::path Folder();
    // Every file of `folder` whose extension is ".MDR" in any letter case, sub-folders
    // searched where they are met (depth first); names beginning with "." are
    // skipped. Nothing for a folder that does not exist.
    static std::vector<std::filesystem::path> Scan(const std::filesystem::path& folder);
};

}  // namespace caltrin
