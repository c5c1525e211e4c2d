#pragma once
// The automatic-brightness profile file (".ea"), little-endian, no padding: the
// marker ".ea", the program version (major, minor, build; 32 bits each), the row
// count (signed 32 bits) and that many 272-byte rows. Marker and version are
// written but not checked on reading.

#include "Halvern/files/DeviceDataFile.h"

#include <filesystem>
#include <string>
#include <vector>

class AutoBrightnessProfile {
public:
    static constexpr size_t kHeaderSize = 19;

    static std::string Store(const std::vector<AutoBrightnessRow>& rows, const ProgramVersion& version);
    // False when the bytes end before every announced row was read; the rows read
    // before the end stay in `rows` (emptied first).
    static bool Load(const std::string& bytes, std::vector<AutoBrightnessRow>& rows);

    // Written atomically; false (the old file kept) when it cannot be written.
    static bool Save(const std::filesystem::path& path, const std::vector<AutoBrightnessRow>& rows,
                     const ProgramVersion& version);
    enum class LoadResult { Loaded, CannotOpen, Truncated };
    static LoadResult LoadFile(const std::filesystem::path& path, std::vector<AutoBrightnessRow>& rows);
};
