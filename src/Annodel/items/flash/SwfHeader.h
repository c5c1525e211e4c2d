#pragma once
// The header of a Flash movie (.swf): its signature, version, frame rate and frame
// count. A movie whose header cannot be read is not handed to the engine.

#include <QByteArray>

#include <optional>

namespace flash {

struct SwfHeader {
    char compression = 'F';  // 'F' plain, 'C' zlib, 'Z' LZMA
    int version = 0;
    int fileLength = 0;      // of the whole movie, uncompressed
    double frameRate = 0;    // frames per second; 0 when unknown (LZMA)
    int frameCount = 0;      // 0 when unknown (LZMA)
};

// Reads the header from the start of a movie file; nullopt when it is no movie or
// is cut short. The frame rate and count of an LZMA movie are left unknown.
std::optional<SwfHeader> ReadSwfHeader(const QByteArray& data);

}  // namespace flash
