#pragma once
// Bytes laid out by hand, field by field, for golden records and files: the tests
// compare what the model reads and writes with these, so the writer and the reader
// cannot agree on the same mistake. Texts are ASCII (the same in every code page).

#include <cstdint>
#include <string>
#include <string_view>

class ByteBuilder {
public:
    ByteBuilder& I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
    ByteBuilder& U32(uint32_t v) { return Le(v, 4); }
    ByteBuilder& I16(int16_t v) { return Le(static_cast<uint16_t>(v), 2); }
    ByteBuilder& U16(uint16_t v) { return Le(v, 2); }
    ByteBuilder& Bool(bool v) { return Byte(v ? 1 : 0); }
    ByteBuilder& Byte(uint8_t v)
    {
        m_bytes.push_back(static_cast<char>(v));
        return *this;
    }
    ByteBuilder& Raw(std::string_view bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    ByteBuilder& Zeros(size_t count)
    {
        m_bytes.append(count, '\0');
        return *this;
    }
    // uint16 byte count and the bytes.
    ByteBuilder& Text(std::string_view ascii)
    {
        U16(static_cast<uint16_t>(ascii.size()));
        return Raw(ascii);
    }
    // int32 byte count and the bytes.
    ByteBuilder& LongText(std::string_view ascii)
    {
        I32(static_cast<int32_t>(ascii.size()));
        return Raw(ascii);
    }
    // A 92-byte font: height, weight and italic as given, the face as UTF-16.
    ByteBuilder& Font(int32_t height, int32_t weight, uint8_t italic, std::string_view face)
    {
        I32(height).I32(0).I32(0).I32(0).I32(weight);
        Byte(italic).Byte(0).Byte(0).Byte(0).Byte(3).Byte(2).Byte(1).Byte(2);
        for (size_t i = 0; i < 32; ++i)
            U16(i < face.size() ? static_cast<uint16_t>(face[i]) : 0);
        return *this;
    }
    ByteBuilder& Append(const ByteBuilder& other) { return Raw(other.m_bytes); }

    const std::string& Str() const { return m_bytes; }
    size_t Size() const { return m_bytes.size(); }

private:
    ByteBuilder& Le(uint32_t v, int width)
    {
        for (int i = 0; i < width; ++i)
            m_bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return *this;
    }

    std::string m_bytes;
};
