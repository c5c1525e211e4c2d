#pragma once
// Writes a physical-screen driver file (.PDT), the file the controller manager
// loads into a sending card:
//
//   ".PDT" | major, minor, build (i32)
//   header: marker "0736F6D8-DD16-44ec-A581-D9D25BD20294", name, controller model
//           (sockets: type, then baud rate)
//   body:   marker "F4144338-2477-4639-BCE5-C537F8BA2747", next line id, next
//           screen id, total width and height, box designs, line boards (each with
//           the full large screens of its chain), lines
//   64-byte trailer: a fresh GUID text, zero-padded
//
// The file replaces the previous one only when all of it was written.

#include "Renquist/model/PhysicsScreenDocument.h"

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
    static constexpr const char* kHeaderMarker = "0736F6D8-DD16-44ec-A581-D9D25BD20294";
    static constexpr const char* kBodyMarker = "F4144338-2477-4639-BCE5-C537F8BA2747";

    enum class Result { Done, CannotCreate, WriteFailed };

    // The file's bytes. The line boards' valid-pixel areas are computed from the
    // design first (the document keeps them).
    static std::string Bytes(PhysicsScreenDocument& doc, const FileVersion& version,
                             const std::array<uint8_t, 64>& trailer);
    // Writes the file with a fresh trailer.
    static Result Save(PhysicsScreenDocument& doc, const std::filesystem::path& path, const FileVersion& version,
                       std::string* error = nullptr);
    // Writes bytes made by Bytes as the file.
    static Result Write(const std::string& bytes, const std::filesystem::path& path, std::string* error = nullptr);
    // A new GUID as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", zero-padded to 64 bytes.
    static std::array<uint8_t, 64> NewTrailer();
};

}  // namespace renquist
