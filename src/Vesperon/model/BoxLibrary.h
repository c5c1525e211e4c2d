#pragma once
// The box driver files (.BDT) of the box library folder and the folders below it:
// every file whose extension is ".BDT" in any letter case, depth first, names in
// order; names that begin with "." are passed over, and linked folders are not
// followed. The library is the user's box library folder and the shipped one
// (BoxLib/, see common/design/DesignLibrary.h).

#include <filesystem>
#include <vector>

namespace vesperon {

std::vector<std::filesystem::path> ScanBoxLibrary(const std::filesystem::path& folder);
// The folders of the box library, the user's first.
std::vector<std::filesystem::path> BoxLibraryFolders();

}  // namespace vesperon
