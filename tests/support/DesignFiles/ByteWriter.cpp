/*
 * Appends numbers, strings and markers to a growing byte string, lowest byte first, and makes
 * altered copies of a finished file. Finish hands over the bytes together with their marks, so
 * that a caller can find a field by name and then change it at that offset.
 */
#include "support/DesignFiles/ByteWriter.h"

#include <cstring>
#include <stdexcept>

namespace designfiles {
namespace {

// Overwrites `bytes` little-endian bytes of `v` at `offset` of `file`.
void PutLittle(std::string& file, size_t offset, uint64_t v, int bytes)
{
    // Writing 0x1234 as two bytes stores 34 12. at() throws std::out_of_range past the end, so a
    // patch never lengthens the file.
    for (int i = 0; i < bytes; ++i)
        file.at(offset + static_cast<size_t>(i)) = static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace

void ByteWriter::Little(uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        m_bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void ByteWriter::F32(float v)
{
    // memcpy takes the float's bit pattern unchanged; a cast would convert the value, turning 0.75
    // into 0.
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
}

void ByteWriter::F64(double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Little(bits, 8);
}

void ByteWriter::Fixed(std::string_view text, size_t size)
{
    // Short text is padded with zero bytes; long text is cut, leaving no terminator.
    std::string field(size, '\0');
    std::memcpy(field.data(), text.data(), text.size() < size ? text.size() : size);
    m_bytes += field;
}

void ByteWriter::Text(std::string_view ansi)
{
    // Checked before anything is written, since the length must fit in 16 bits.
    if (ansi.size() > 0xFFFF)
        throw std::length_error("a file string holds at most 65535 bytes");
    U16(static_cast<uint16_t>(ansi.size()));
    Raw(ansi);
}

void ByteWriter::Blob(std::string_view bytes)
{
    U32(static_cast<uint32_t>(bytes.size()));
    Raw(bytes);
}

void ByteWriter::Lead(std::string_view magic, const std::array<int32_t, 3>& versions)
{
    Raw(magic);
    I32s(versions);
}

void ByteWriter::Section(const std::string& name, std::string_view marker)
{
    Mark(name);
    Raw(marker);
}

void ByteWriter::PatchU16(size_t offset, uint16_t v) { PutLittle(m_bytes, offset, v, 2); }

// Works on a copy, so one built file can serve for many altered ones.
std::string BuiltFile::WithU16(size_t offset, uint16_t v) const
{
    std::string copy = bytes;
    PutLittle(copy, offset, v, 2);
    return copy;
}

std::string BuiltFile::WithU32(size_t offset, uint32_t v) const
{
    std::string copy = bytes;
    PutLittle(copy, offset, v, 4);
    return copy;
}

std::string BuiltFile::WithByte(size_t offset, char v) const
{
    std::string copy = bytes;
    copy.at(offset) = v;
    return copy;
}

BuiltFile Finish(ByteWriter& writer) { return BuiltFile{writer.Bytes(), writer.Marks()}; }

}  // namespace designfiles
