#pragma once
// Packs folders into a ZIP archive (the installer's payload), keeping the Unix
// permission bits and symbolic links out: a link in the tree is an error.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace setup {

// Each pair is (folder or file on disk, name inside the archive); folders are packed
// with everything below them. `level` is the deflate level (0 stores).
bool WriteZipOfTrees(const std::filesystem::path& archive,
                     const std::vector<std::pair<std::filesystem::path, std::string>>& trees, int level,
                     std::string* error);

}  // namespace setup
