/*
 * Reads single values, text, blocks and checked counts from the archive. The sized reads compare
 * with Remaining before allocating and end in FailTruncated, which throws the archive's
 * end-of-file exception, so callers can treat every short file alike.
 */
#include "DesignData/DesignStream.h"

#include <memory>
#include <vector>

namespace design {

void FailTruncated(const std::string& what)
{
    throw platform::CArchiveException(platform::CArchiveException::Cause::EndOfFile, "design file: " + what);
}

uint8_t DesignStream::U8()
{
    uint8_t v = 0;
    m_archive >> v;
    return v;
}

bool DesignStream::Flag() { return U8() != 0; }

int16_t DesignStream::I16()
{
    int16_t v = 0;
    m_archive >> v;
    return v;
}

uint16_t DesignStream::U16()
{
    uint16_t v = 0;
    m_archive >> v;
    return v;
}

int32_t DesignStream::I32()
{
    int32_t v = 0;
    m_archive >> v;
    return v;
}

uint32_t DesignStream::U32()
{
    uint32_t v = 0;
    m_archive >> v;
    return v;
}

int64_t DesignStream::I64()
{
    int64_t v = 0;
    m_archive >> v;
    return v;
}

float DesignStream::F32()
{
    float v = 0;
    m_archive >> v;
    return v;
}

double DesignStream::F64()
{
    double v = 0;
    m_archive >> v;
    return v;
}

std::wstring DesignStream::Text() { return m_archive.ReadString(); }

bool DesignStream::Marker(std::string_view marker) { return m_archive.ReadAndCompare(marker); }

Block DesignStream::ReadBlock(uint32_t length)
{
    if (length > Remaining())
        FailTruncated("a block of " + std::to_string(length) + " bytes with " + std::to_string(Remaining()) + " left");
    // A length of 0 still gives a block object, empty but not null, so callers may dereference the
    // result.
    auto bytes = std::make_shared<std::vector<uint8_t>>(length);
    if (length > 0)
        m_archive.ReadBytes(bytes->data(), length);
    return bytes;
}

// The count itself is already consumed when the check runs, so only the bytes left for the items
// are compared.
uint16_t DesignStream::Count(uint32_t minItemBytes)
{
    const uint16_t count = U16();
    RequireItems(count, minItemBytes);
    return count;
}

void DesignStream::RequireItems(uint64_t count, uint64_t minItemBytes) const
{
    // An exact fit passes: 1000 items of 4 bytes need 4000 left, and 3999 throws. A 16-bit count
    // times a 32-bit size cannot overflow 64 bits.
    if (count * minItemBytes > Remaining())
        FailTruncated(std::to_string(count) + " items of at least " + std::to_string(minItemBytes) + " bytes with " +
                      std::to_string(Remaining()) + " left");
}

}  // namespace design
