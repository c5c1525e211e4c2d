#pragma once
// Whether an existing file is marked read-only for its owner. The correction data
// tool does not lift such a mark to write: the file is reported as not writable.

#include <filesystem>

namespace correction {

class ReadOnlyFile {
public:
    static bool Is(const std::filesystem::path& file);
};

}  // namespace correction
