#pragma once
// The large-screen file (.LDT), in the layout of LargeScreenFileLayout.h.
//
// Writing collects the bytes in memory and replaces the file only when all of them
// are there; reading fills temporaries and touches the model only when the whole
// file was read.

#include "Vesperon/model/LargeScreenInfo.h"
#include "Vesperon/model/LargeScreenModel.h"
#include "common/design/lib/LargeScreenFileLayout.h"
#include "platform/Archive.h"

#include <array>
#include <filesystem>
#include <string>

namespace vesperon {

class LargeScreenFile {
public:
    struct Versions {
        int32_t major = 0, minor = 0, build = 0;
    };
    using Trailer = std::array<uint8_t, design::largescreenfile::kTrailerBytes>;

    static void WriteHeaderSection(platform::CArchive& out, const LargeScreenInfo& info);
    // One box design as the box section stores it.
    static void WriteDesignRecord(platform::CArchive& out, const design::BoxDesignRecord& design);
    static void WriteBoxSection(platform::CArchive& out, const LargeScreenModel& model);
    // The whole file's bytes into `out`.
    static void Write(platform::CArchive& out, const LargeScreenInfo& info, const LargeScreenModel& model,
                      const Versions& versions, const Trailer& trailer);
    // Writes the file to `path`; false (with `error`) when it cannot be written, the
    // previous file then kept as it was.
    static bool Save(const std::filesystem::path& path, const LargeScreenInfo& info, const LargeScreenModel& model,
                     const Versions& versions, std::string* error = nullptr);

    // Reads a whole file into `info` and `model`; false (with `error`) when it is
    // missing, damaged or cut short, both then unchanged.
    static bool Open(const std::filesystem::path& path, LargeScreenInfo& info, LargeScreenModel& model,
                     std::string* error = nullptr);
    static bool Read(platform::CArchive& in, LargeScreenInfo& info, LargeScreenModel& model, std::string* error);

    // The text of a new GUID ("{XXXXXXXX-...}"), zero-filled to 64 bytes.
    static Trailer NewTrailer();
};

}  // namespace vesperon
