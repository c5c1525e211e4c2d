#pragma once
// Writes a physical-screen driver file (.PDT), the file the controller manager
// loads into a sending card, in the layout of PhysicsScreenFileLayout.h. The file
// replaces the previous one only when all of it was written.

#include "Renquist/model/PhysicsScreenDocument.h"
#include "common/design/lib/PhysicsScreenFileLayout.h"

#include <array>
#include <filesystem>
#include <string>

namespace renquist {

struct FileVersion {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t build = 0;
};

class PhysicsScreenFileWriter {
public:
    enum class Result { Done, CannotCreate, WriteFailed };
    using Trailer = std::array<uint8_t, design::physicsscreenfile::kTrailerBytes>;

    // The file's bytes. The line boards' valid-pixel areas are computed from the
    // design first (the document keeps them).
    static std::string Bytes(PhysicsScreenDocument& doc, const FileVersion& version,
                             const Trailer& trailer);
    // Writes the file with a fresh trailer.
    static Result Save(PhysicsScreenDocument& doc, const std::filesystem::path& path, const FileVersion& version,
                       std::string* error = nullptr);
    // Writes bytes made by Bytes as the file.
    static Result Write(const std::string& bytes, const std::filesystem::path& path, std::string* error = nullptr);
    // A new GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", zero-padded to 64 bytes.
    static Trailer NewTrailer();
};

}  // namespace renquist
