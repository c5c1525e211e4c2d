#pragma once
// Packs folders into a ZIP archive (the installer's payload), keeping the Unix
// permission bits and symbolic links out: a link in the tree is an error.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace setup {

struct ZipPackOptions {
    // Folders of these names, at any depth below a tree, are left out with all they hold.
    std::vector<std::string> leftOutFolders;
    // Called for each file before it is packed: sets `from` to another file whose bytes
    // are packed under the file's name and mode (a stripped copy), or leaves it empty
    // to pack the file itself; false, with `error` set, stops the packing.
    std::function<bool(const std::filesystem::path& file, std::filesystem::path& from, std::string& error)> prepare;
};

// Each pair is (folder or file on disk, name inside the archive); folders are packed
// with everything below them. `level` is the deflate level (0 stores).
bool WriteZipOfTrees(const std::filesystem::path& archive,
                     const std::vector<std::pair<std::filesystem::path, std::string>>& trees, int level,
                     std::string* error, const ZipPackOptions& options = {});

}  // namespace setup
