#pragma once
// "NotifyManager.nic": what the text-notification manager keeps from one use to the
// next. Little-endian fields:
//
//   offset  size  field
//        0     4  ".nic" (not checked when read)
//        4    12  major, minor and build of the program (read and ignored)
//       16     4  left margin
//       20     4  right margin
//       24     4  bottom margin
//       28     4  screen index (-1 for all screens)
//       32  rest  the single-line text object's record, as a solution file holds it
//
// The file is replaced atomically: a failed write leaves the previous file as it was.

#include "Dunmoray/model/SolutionFileVersion.h"

#include <cstdint>
#include <filesystem>

class IProperty;

namespace dunmoray {

struct NotifyManagerState {
    int32_t leftMargin = 0;
    int32_t rightMargin = 0;
    int32_t bottomMargin = 0;
    int32_t screenIndex = -1;
};

class NotifyManagerFile {
public:
    // Writes the state and the text object's record (a single-line text item); false,
    // with the old file kept, on failure.
    static bool Save(const std::filesystem::path& path, const SolutionFileVersion& version,
                     const NotifyManagerState& state, IProperty& text);
    // Reads what the file holds; false when it is missing or cut short. The values read
    // before a failure stay in `state` and `text`.
    static bool Load(const std::filesystem::path& path, NotifyManagerState& state, IProperty& text);
};

}  // namespace dunmoray
