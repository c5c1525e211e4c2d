#pragma once
// The socket file (.mjk), 56 + N bytes:
//
//   0   4  ".MJK"
//   4  12  major, minor, build (u32 each)
//  16  36  marker "094D7714-905C-4b37-AF57-DB3A8624D4AB"
//  52   2  N, the pin count
//  54   2  colour type
//  56   N  pin codes, pin 0 first
//
// Bytes 16 onward are the socket section of a module file.

#include "common/UlvenorIds.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ulvenor {

class SocketFileFormat {
public:
    static constexpr const char* kMagic = ".MJK";
    static constexpr const char* kMarker = ulvenor_ids::kSocketMarker;

    struct Content {
        uint32_t versions[3] = {0, 0, 0};
        uint16_t colourType = 0;
        std::vector<uint8_t> codes;
    };

    // The file's bytes for `content` (N = the number of codes).
    static std::string Encode(const Content& content);
    // Writes the file through a temporary file renamed over the target; false when
    // it cannot be written (an existing file is then left as it was).
    static bool Write(const std::filesystem::path& path, const Content& content);
    // The running program's version for a file to be written: the run-info version,
    // or zeros when it gives none.
    static void RunningVersion(uint32_t versions[3]);
};

}  // namespace ulvenor
