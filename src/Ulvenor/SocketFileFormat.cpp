/*
 * Builds the socket file in memory first and then hands the finished bytes to the atomic writer,
 * so no half-encoded table reaches the target.
 */
#include "Ulvenor/SocketFileFormat.h"

#include "common/SupportHelpers.h"
#include "platform/Archive.h"
#include "platform/AtomicFile.h"

namespace ulvenor {

// The write order is the file layout: 4 + 12 + 36 + 2 + 2 = 56 bytes before the codes, so a table
// of 16 pins gives 72 bytes.
std::string SocketFileFormat::Encode(const Content& content)
{
    platform::CArchive out = platform::CArchive::ForStoring();
    out.WriteBytes(kMagic);
    for (uint32_t v : content.versions)
        out << v;
    out.WriteBytes(kMarker);
    out << static_cast<uint16_t>(content.codes.size()) << content.colourType;
    if (!content.codes.empty())
        out.WriteBytes(content.codes.data(), content.codes.size());
    return out.Bytes();
}

bool SocketFileFormat::Write(const std::filesystem::path& path, const Content& content)
{
    return platform::WriteFileAtomically(path, Encode(content));
}

void SocketFileFormat::RunningVersion(uint32_t versions[3])
{
    int major = 0, minor = 0, build = 0;
    // Any result but 1 clears all three numbers, so a partly filled version is not used.
    if (ReadRunInfoVersion(&major, &minor, &build) != 1)
        major = minor = build = 0;
    versions[0] = static_cast<uint32_t>(major);
    versions[1] = static_cast<uint32_t>(minor);
    versions[2] = static_cast<uint32_t>(build);
}

}  // namespace ulvenor
