/*
 * Tests the owner's write permission bit; a missing file or a failed status query gives false, and
 * a symbolic link is judged by its target.
 */
#include "common/correction/ReadOnlyFile.h"

#include <system_error>

namespace correction {

bool ReadOnlyFile::Is(const std::filesystem::path& file)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    return !error && std::filesystem::exists(status) &&
           (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
}

}  // namespace correction
