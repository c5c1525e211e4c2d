/*
 * Pulls the version, declared length, frame rate and frame count out of the first bytes of a
 * movie. ReadSwfHeader checks the eight plain bytes, then picks a path by the first one: 'F' data
 * is parsed directly, 'C' data goes through Inflate first, and 'Z' data returns with rate and
 * count still 0. Both parsed paths end in ReadFrameFields, whose size check also catches an empty
 * or short Inflate result.
 */
#include "Annodel/items/flash/SwfHeader.h"

#include <zlib.h>

#include <cstdint>

namespace flash {

namespace {

// The frame rectangle, rate and count that follow the eight-byte header.
bool ReadFrameFields(const QByteArray& body, SwfHeader& header)
{
    if (body.isEmpty())
        return false;
    const int bits = uint8_t(body[0]) >> 3;
    // The top five bits give the width of each of four fields, rounded up to whole bytes: width 15
    // makes 65 bits, so 9 bytes.
    const int rectBytes = (5 + 4 * bits + 7) / 8;
    if (body.size() < rectBytes + 4)
        return false;
    const auto byte = [&body](int i) { return uint8_t(body[i]); };
    // Low byte first, in 256ths: bytes 0x80 0x1D give 29.5.
    header.frameRate = byte(rectBytes + 1) + byte(rectBytes) / 256.0;
    header.frameCount = byte(rectBytes + 2) | (byte(rectBytes + 3) << 8);
    return true;
}

QByteArray Inflate(const QByteArray& compressed, int wanted)
{
    QByteArray out(wanted, '\0');
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = uInt(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    // A full output buffer still returns Z_OK, so only the wanted prefix is unpacked.
    const int result = inflate(&stream, Z_SYNC_FLUSH);
    const int produced = int(stream.total_out);
    inflateEnd(&stream);
    if (result != Z_OK && result != Z_STREAM_END)
        return {};
    out.truncate(produced);
    return out;
}

}  // namespace

std::optional<SwfHeader> ReadSwfHeader(const QByteArray& data)
{
    if (data.size() < 8 || data[1] != 'W' || data[2] != 'S')
        return std::nullopt;
    SwfHeader header;
    header.compression = data[0];
    header.version = uint8_t(data[3]);
    header.fileLength = int(uint32_t(uint8_t(data[4])) | uint32_t(uint8_t(data[5])) << 8 |
                            uint32_t(uint8_t(data[6])) << 16 | uint32_t(uint8_t(data[7])) << 24);
    // Five is the least body: a one-byte rectangle plus rate and count. A length of 2^31 or more
    // turns negative and is refused here too.
    if (header.version == 0 || header.fileLength < 8 + 5)
        return std::nullopt;
    switch (header.compression) {
    case 'F':
        if (!ReadFrameFields(data.mid(8), header) || data.size() < header.fileLength)
            return std::nullopt;
        return header;
    case 'C':
        // The rectangle takes at most 17 bytes; rate and count four more.
        if (!ReadFrameFields(Inflate(data.mid(8), 32), header))
            return std::nullopt;
        return header;
    case 'Z':
        return header;
    default:
        return std::nullopt;
    }
}

}  // namespace flash
