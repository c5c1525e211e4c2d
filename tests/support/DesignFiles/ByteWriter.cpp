#include "support/DesignFiles/ByteWriter.h"

#include <cstring>
#include <stdexcept>

namespace designfiles {

void ByteWriter::Little(uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        m_bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void ByteWriter::F32(float v)
{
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
    std::string field(size, '\0');
    std::memcpy(field.data(), text.data(), text.size() < size ? text.size() : size);
    m_bytes += field;
}

void ByteWriter::Text(std::string_view ansi)
{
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

void ByteWriter::PatchU16(size_t offset, uint16_t v)
{
    m_bytes.at(offset) = static_cast<char>(v & 0xFF);
    m_bytes.at(offset + 1) = static_cast<char>(v >> 8);
}

std::string BuiltFile::WithU16(size_t offset, uint16_t v) const
{
    std::string copy = bytes;
    copy.at(offset) = static_cast<char>(v & 0xFF);
    copy.at(offset + 1) = static_cast<char>(v >> 8);
    return copy;
}

std::string BuiltFile::WithU32(size_t offset, uint32_t v) const
{
    std::string copy = bytes;
    for (size_t i = 0; i < 4; ++i)
        copy.at(offset + i) = static_cast<char>((v >> (8 * i)) & 0xFF);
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
