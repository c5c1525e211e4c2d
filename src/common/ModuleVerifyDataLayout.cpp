/*
 * Builds the byte image of an .MVD file in memory: a header closed by its byte sum, the records, a
 * CRC for each block and a run of zeros. Callers gather records with AppendPixelRecord and pass
 * them to Compose with a write time.
 */
#include "common/ModuleVerifyDataLayout.h"

#include "platform/Checksums.h"

#include <ctime>
#include <limits>

namespace verifydata {
namespace {

void Put16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutFixed(std::string& out, std::string_view text, size_t length)
{
    // Pads or cuts to the exact length: "AB" in 6 bytes becomes AB and four zeros.
    for (size_t i = 0; i < length; ++i)
        out.push_back(i < text.size() ? text[i] : '\0');
}

uint32_t ByteSum(std::string_view bytes)
{
    uint32_t sum = 0;
    for (const char c : bytes)
        sum += static_cast<uint8_t>(c);
    return sum;
}

}  // namespace

std::string Compose(std::string_view shortSerial, std::string_view serial, uint16_t width, uint16_t height,
                    const WriteTime& written, std::string_view records)
{
    const size_t blocks = BlockCount(records.size());
    // An empty result means refusal: the record size must fit 32 bits and the block count 16. A
    // longer serial is cut, a shorter one refused.
    if (serial.size() < kSerialLength || records.size() > std::numeric_limits<uint32_t>::max() ||
        blocks > std::numeric_limits<uint16_t>::max())
        return {};
    std::string out;
    out.reserve(FileLength(records.size()));
    out.append(".MVD");
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    out.append("\x01\x00\x00\x01", 4);
    PutFixed(out, shortSerial, 6);
    PutFixed(out, serial, kSerialLength);
    Put16(out, width);
    Put16(out, height);
    Put32(out, static_cast<uint32_t>(kHeaderLength));
    Put32(out, static_cast<uint32_t>(records.size()));
    for (const uint16_t v : written)
        Put16(out, v);
    // Covers every byte so far, the signature included, so it must follow the time and precede the
    // records.
    Put32(out, ByteSum(out));
    out.append(records);
    Put16(out, static_cast<uint16_t>(blocks));
    const auto* data = reinterpret_cast<const uint8_t*>(records.data());
    for (size_t b = 0; b < blocks; ++b) {
        const size_t start = b * kBlockSize;
        // The last block may be short; its CRC covers just the bytes present.
        const size_t n = records.size() - start < kBlockSize ? records.size() - start : kBlockSize;
        Put16(out, platform::Crc16Xmodem(data + start, n));
    }
    out.append(kTrailerZeros, '\0');
    return out;
}

void AppendPixelRecord(std::string& records, uint32_t word)
{
    // High byte first, unlike Put32: 0x11223344 is stored as 11 22 33 44, then four zeros.
    records.push_back(static_cast<char>(word >> 24));
    records.push_back(static_cast<char>((word >> 16) & 0xFF));
    records.push_back(static_cast<char>((word >> 8) & 0xFF));
    records.push_back(static_cast<char>(word & 0xFF));
    records.append(4, '\0');
}

WriteTime LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
    return {static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
            static_cast<uint16_t>(local.tm_mday), static_cast<uint16_t>(local.tm_hour),
            static_cast<uint16_t>(local.tm_min), static_cast<uint16_t>(local.tm_sec)};
}

}  // namespace verifydata
