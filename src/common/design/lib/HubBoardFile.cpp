/*
 * Converts a hub board to and from its .HDR bytes, and keeps disk access in two thin wrappers
 * around that conversion. Nothing in the bytes names a field, so Encode and Decode have to handle
 * the same fields in the same order and widths.
 */
#include "common/design/lib/HubBoardFile.h"

#include "platform/Archive.h"
#include "platform/AtomicFile.h"

namespace design {

std::string HubBoardFile::Encode(const HubBoardRecord& board)
{
    platform::CArchive ar = platform::CArchive::ForStoring();
    ar.WriteBytes(kMagic);
    for (int32_t version : board.versions)
        ar << version;
    ar.WriteBytes(kMarker);
    ar << static_cast<uint16_t>(board.sockets.size());
    for (const HubSocketRecord& socket : board.sockets) {
        // The pin count precedes the index because Decode reads them in that order. A socket of 2
        // pins takes 4 + 2 * 4 = 12 bytes.
        ar << static_cast<uint16_t>(socket.pins.size()) << socket.index;
        for (const HubPin& pin : socket.pins)
            ar << pin.address << pin.type << pin.number;
    }
    return ar.Bytes();
}

std::optional<HubBoardRecord> HubBoardFile::Decode(std::string_view bytes)
{
    try {
        platform::CArchive ar = platform::CArchive::ForLoading(std::string(bytes));
        if (!ar.ReadAndCompare(kMagic))
            return std::nullopt;
        HubBoardRecord board;
        for (int32_t& version : board.versions)
            ar >> version;
        if (!ar.ReadAndCompare(kMarker))
            return std::nullopt;
        uint16_t socketCount = 0;
        ar >> socketCount;
        // Each socket takes at least 4 bytes: a count larger than the rest can hold
        // is refused before anything is reserved for it.
        if (socketCount * uint64_t{4} > ar.Remaining())
            return std::nullopt;
        board.sockets.reserve(socketCount);
        for (uint16_t s = 0; s < socketCount; ++s) {
            uint16_t pinCount = 0;
            HubSocketRecord socket;
            ar >> pinCount >> socket.index;
            // Checked before the resize, so a false count allocates nothing: 10 pins need 40
            // bytes, and 39 left is refused while exactly 40 passes.
            if (pinCount * uint64_t{4} > ar.Remaining())
                return std::nullopt;
            socket.pins.resize(pinCount);
            for (HubPin& pin : socket.pins)
                ar >> pin.address >> pin.type >> pin.number;
            board.sockets.push_back(std::move(socket));
        }
        // Bytes behind the last socket stay unread and do not cause a refusal.
        return board;
    } catch (const platform::CArchiveException&) {
        // A number read past the end lands here, and the partly filled board is dropped with the
        // try block.
        return std::nullopt;
    }
}

std::optional<HubBoardRecord> HubBoardFile::Read(const std::filesystem::path& path)
{
    std::string bytes;
    // Callers cannot tell an unreadable file from one that Decode refuses.
    if (!platform::ReadWholeFile(path, bytes))
        return std::nullopt;
    return Decode(bytes);
}

bool HubBoardFile::Write(const std::filesystem::path& path, const HubBoardRecord& board)
{
    return platform::WriteFileAtomically(path, Encode(board));
}

}  // namespace design
