#pragma once
// Checked reading of the design files. Every count, length and size taken from a
// file is compared with what is left of the file before anything is allocated for
// it: an item of a list needs at least its smallest encoded size, so a count that
// cannot be satisfied by the remaining bytes fails the load at once (as the end of
// the file would) instead of reserving memory for it. Numbers read past the end and
// announced sizes that do not fit throw platform::CArchiveException.

#include "DesignData/DesignRecords.h"
#include "platform/Archive.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace design {

class DesignStream {
public:
    explicit DesignStream(platform::CArchive& archive) : m_archive(archive) {}

    platform::CArchive& Archive() { return m_archive; }
    uint64_t Remaining() const { return m_archive.Remaining(); }

    uint8_t U8();
    bool Flag();  // one byte, non-zero reads as true
    int16_t I16();
    uint16_t U16();
    int32_t I32();
    uint32_t U32();
    int64_t I64();
    float F32();
    double F64();
    // A 16-bit byte count and that many ANSI bytes, converted to wide text.
    std::wstring Text();
    // Reads `marker.size()` bytes and tells whether they equal the marker.
    bool Marker(std::string_view marker);

    template <size_t N>
    void Bytes(std::array<uint8_t, N>& out)
    {
        m_archive.ReadBytes(out.data(), N);
    }
    void Skip(uint64_t count) { m_archive.Skip(count); }

    // A block of `length` bytes; fails when fewer bytes are left.
    Block ReadBlock(uint32_t length);
    // A 32-bit length followed by that many bytes.
    Block LengthAndBlock() { return ReadBlock(U32()); }

    // A 16-bit count of items that take at least `minItemBytes` each in the file.
    uint16_t Count(uint32_t minItemBytes);
    // Fails unless `count` items of at least `minItemBytes` each fit in the rest.
    void RequireItems(uint64_t count, uint64_t minItemBytes) const;

private:
    platform::CArchive& m_archive;
};

// Throws the archive's end-of-file failure with `what` in its reason.
[[noreturn]] void FailTruncated(const std::string& what);

}  // namespace design
