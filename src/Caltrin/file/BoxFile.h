#pragma once
// The box driver file (.BDT), in the layout of common/design/lib/BoxFileLayout.h:
//
//   lead, header (five u16, box name, board name, u16 max width, u16 max height,
//   i32 max pixels, u16 colour bits, u16 socket count, per socket i32 baud rate and
//   type), module layout section, outline and standby shape sections, socket
//   section, SDRAM section, register table and entry list, parameter section,
//   offset table, and the identity text: a new GUID "{...}", zero padded.
//
// The whole file is built in memory and then put in place through a temporary file,
// so a save that fails at any step leaves the previous file exactly as it was.

#include "Caltrin/model/BoxDocument.h"
#include "common/design/lib/BoxFileLayout.h"

#include <filesystem>
#include <string>

namespace caltrin {

class BoxFile {
public:
    static constexpr const char* kHeaderMarker = design::boxfile::kHeaderMarker;
    static constexpr const char* kShapeMarker = design::boxfile::kShapeMarker;
    static constexpr const char* kSocketMarker = design::boxfile::kSocketMarker;
    static constexpr const char* kParameterMarker = design::boxfile::kParameterMarker;

    // The file's bytes; throws the archive's exception when a record cannot be
    // written (a text or list too long for its count, a chain that names no module).
    static std::string Build(const BoxDocument& document, SdramTemplate* sdram);
    // Builds and writes the file; false with a reason when any step failed.
    static bool Save(const BoxDocument& document, SdramTemplate* sdram, const std::filesystem::path& path,
                     std::string* error = nullptr);
    // Reads a whole file into `document`; false with a reason, `document` untouched.
    static bool Load(const std::filesystem::path& path, BoxDocument& document, std::string* error = nullptr);
    static bool LoadBytes(const std::string& bytes, BoxDocument& document, std::string* error = nullptr);

    // The identity text of a new save: a random GUID in braces.
    static std::array<uint8_t, 64> NewTrailer();
};

}  // namespace caltrin
