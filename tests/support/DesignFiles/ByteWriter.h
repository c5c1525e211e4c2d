#pragma once
// Lays out test files byte by byte, little-endian, without the archive class of the
// product code: a file built here and a reader under test cannot share one mistake.
// Named marks remember offsets (a section's marker, a count) so that tests can cut
// or patch a file at a given field.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace designfiles {

class ByteWriter {
public:
    void U8(uint8_t v) { m_bytes.push_back(static_cast<char>(v)); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void I16(int16_t v) { Little(static_cast<uint16_t>(v), 2); }
    void U16(uint16_t v) { Little(v, 2); }
    void I32(int32_t v) { Little(static_cast<uint32_t>(v), 4); }
    void U32(uint32_t v) { Little(v, 4); }
    void I64(int64_t v) { Little(static_cast<uint64_t>(v), 8); }
    void F32(float v);
    void F64(double v);
    // Bytes as they are (magics, markers).
    void Raw(std::string_view bytes) { m_bytes.append(bytes); }
    // `text` zero-padded (or cut) to exactly `size` bytes.
    void Fixed(std::string_view text, size_t size);
    // A string of the files: 16-bit byte count, then the (ANSI) bytes.
    void Text(std::string_view ansi);
    // A 32-bit byte count, then the bytes.
    void Blob(std::string_view bytes);

    // Every value of `values`, in order, each as the named field.
    template <typename Values>
    void U16s(const Values& values)
    {
        for (auto v : values)
            U16(static_cast<uint16_t>(v));
    }
    template <typename Values>
    void I16s(const Values& values)
    {
        for (auto v : values)
            I16(static_cast<int16_t>(v));
    }
    template <typename Values>
    void I32s(const Values& values)
    {
        for (auto v : values)
            I32(static_cast<int32_t>(v));
    }
    // A 16-bit item count, then every item written by `writeOne`.
    template <typename Items, typename WriteOne>
    void List(const Items& items, WriteOne writeOne)
    {
        Count(items.size());
        for (const auto& item : items)
            writeOne(item);
    }
    // As List, with the mark `countMark` at the count and `itemMark` followed by the
    // index at each item.
    template <typename Items, typename WriteOne>
    void MarkedList(const std::string& countMark, const std::string& itemMark, const Items& items, WriteOne writeOne)
    {
        Mark(countMark);
        Count(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            Mark(itemMark + std::to_string(i));
            writeOne(items[i]);
        }
    }
    // A 16-bit count.
    void Count(size_t count) { U16(static_cast<uint16_t>(count)); }
    // The magic (or lead) of a file, then its three version numbers.
    void Lead(std::string_view magic, const std::array<int32_t, 3>& versions);
    // A section: `marker` under the mark `name`.
    void Section(const std::string& name, std::string_view marker);

    // Remembers the current offset under `name` (the first mark of a name wins).
    void Mark(const std::string& name) { m_marks.emplace(name, m_bytes.size()); }
    size_t Offset() const { return m_bytes.size(); }
    const std::string& Bytes() const { return m_bytes; }
    const std::map<std::string, size_t>& Marks() const { return m_marks; }
    // Overwrites a 16-bit value at `offset` (an earlier count, a position).
    void PatchU16(size_t offset, uint16_t v);

private:
    void Little(uint64_t v, int bytes);

    std::string m_bytes;
    std::map<std::string, size_t> m_marks;
};

// A built file with its marks.
struct BuiltFile {
    std::string bytes;
    std::map<std::string, size_t> marks;

    size_t At(const std::string& mark) const { return marks.at(mark); }
    // The file cut to its first `length` bytes.
    std::string CutAt(size_t length) const { return bytes.substr(0, length); }
    // The file with a 16-bit value at `offset` replaced.
    std::string WithU16(size_t offset, uint16_t v) const;
    // The file with a 32-bit value at `offset` replaced.
    std::string WithU32(size_t offset, uint32_t v) const;
    // The file with the byte at `offset` replaced.
    std::string WithByte(size_t offset, char v) const;
};

BuiltFile Finish(ByteWriter& writer);

}  // namespace designfiles
