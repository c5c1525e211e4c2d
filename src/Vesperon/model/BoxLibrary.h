#pragma once
// The box driver files (.BDT) of the box library folder and the folders below it:
// every file whose extension is ".BDT" in any letter case, depth first, names in
// order; names that begin with "." are passed over, and linked folders are not
// followed.

#include <filesystem>
#include <vector>

namespace vesperon {

std::vector<std::filesystem::path> ScanBoxLibrary(const std::filesystem::path& folder);

}  // namespace vesperon
