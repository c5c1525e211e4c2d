#pragma once
// Checked reading of the design files. Every count, length and size taken from a
// file is compared with what is left of the file before anything is allocated for
// it: an item of a list needs at least its smallest encoded size, so a count that
// cannot be satisfied by the remaining bytes fails the load at once (as the end of
// the file would) instead of reserving memory for it. Numbers read past the end and
// announced sizes that do not fit throw platform::CArchiveException.

#include "common/design/lib/DesignRecords.h"
#include "platform/Archive.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace design {

class DesignStream {
public:
    explicit DesignStream(platform::CArchive& archive) : m_archive(archive) {}

    platform::CArchive& Archive() { return m_archive; }
    uint64_t Remaining() const { return m_archive.Remaining(); }

    uint8_t U8() { return Number<uint8_t>(); }
    bool Flag() { return U8() != 0; }  // one byte, non-zero reads as true
    int16_t I16() { return Number<int16_t>(); }
    uint16_t U16() { return Number<uint16_t>(); }
    int32_t I32() { return Number<int32_t>(); }
    uint32_t U32() { return Number<uint32_t>(); }
    int64_t I64() { return Number<int64_t>(); }
    float F32() { return Number<float>(); }
    double F64() { return Number<double>(); }
    // A 16-bit byte count and that many ANSI bytes, converted to wide text.
    std::wstring Text();
    // Reads `marker.size()` bytes and tells whether they equal the marker.
    bool Marker(std::string_view marker);

    template <size_t N>
    void Bytes(std::array<uint8_t, N>& out)
    {
        m_archive.ReadBytes(out.data(), N);
    }
    // N 32-bit values one after the other (a register table): on a little-endian
    // machine one copy of the bytes, which lie as the values do in memory.
    template <size_t N>
    void U32s(std::array<uint32_t, N>& out)
    {
        if constexpr (std::endian::native == std::endian::little) {
            m_archive.ReadBytes(out.data(), N * sizeof(uint32_t));
        } else {
            for (uint32_t& value : out)
                value = U32();
        }
    }
    void Skip(uint64_t count) { m_archive.Skip(count); }
    // The next `count` bytes where they lie (valid while the stream's archive lives),
    // for readers that decode many fixed-size records at once; fails when fewer are left.
    const uint8_t* InPlace(size_t count) { return reinterpret_cast<const uint8_t*>(m_archive.ReadView(count).data()); }
    // The bytes that lie ready from the read position, nothing read for them (see
    // CArchive::Ready); a reader takes the records that lie there whole, then moves
    // on past them with InPlace.
    std::span<const uint8_t> Ready() const
    {
        const std::string_view bytes = m_archive.Ready();
        return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    }

    // A block of `length` bytes; fails when fewer bytes are left.
    Block ReadBlock(uint32_t length);
    // A 32-bit length followed by that many bytes.
    Block LengthAndBlock() { return ReadBlock(U32()); }

    // A 16-bit count of items that take at least `minItemBytes` each in the file.
    uint16_t Count(uint32_t minItemBytes)
    {
        const uint16_t count = U16();
        RequireItems(count, minItemBytes);
        return count;
    }
    // Fails unless `count` items of at least `minItemBytes` each fit in the rest.
    void RequireItems(uint64_t count, uint64_t minItemBytes) const
    {
        if (count * minItemBytes > Remaining())
            FailItems(count, minItemBytes);
    }

    // A 16-bit count of items of at least `minItemBytes` each, then the items, each
    // read by `readOne`.
    template <typename T, typename ReadOne>
    std::vector<T> List(uint32_t minItemBytes, ReadOne readOne)
    {
        return Items<T>(Count(minItemBytes), readOne);
    }
    // `count` items (a count already read and checked), each read by `readOne`.
    template <typename T, typename ReadOne>
    std::vector<T> Items(uint16_t count, ReadOne readOne)
    {
        std::vector<T> list;
        list.reserve(count);
        for (uint16_t i = 0; i < count; ++i)
            list.push_back(readOne());
        return list;
    }
    // A 16-bit count, then that many bytes.
    std::vector<uint8_t> ByteList();
    // A 16-bit count, then that many 16-bit values, zero-extended.
    std::vector<uint32_t> WordList();

private:
    [[noreturn]] void FailItems(uint64_t count, uint64_t minItemBytes) const;

    template <typename T>
    T Number()
    {
        T v = 0;
        m_archive >> v;
        return v;
    }

    platform::CArchive& m_archive;
};

// Throws the archive's end-of-file failure with `what` in its reason.
[[noreturn]] void FailTruncated(const std::string& what);

}  // namespace design
