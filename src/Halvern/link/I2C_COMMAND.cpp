#include "Halvern/link/I2C_COMMAND.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkChecksums.h"

#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using namespace halvern;

std::array<uint8_t, I2C_COMMAND::kSize> I2C_COMMAND::Encode() const
{
    std::array<uint8_t, kSize> bytes{};
    EncodeInto(bytes.data());
    return bytes;
}

void I2C_COMMAND::EncodeInto(uint8_t* bytes) const
{
    if constexpr (std::endian::native == std::endian::little) {
        // Built and summed as two words in registers and stored at once: a packet is
        // written out and read back by the transfer right away, and narrower stores
        // under the wider reads of its copy would hold them up.
        const uint64_t first = uint64_t{version} | (uint64_t{service} << 8) | (uint64_t{__builtin_bswap16(target)} << 16) |
                               (uint64_t{__builtin_bswap32(dataAddress)} << 32);
        uint64_t second = uint64_t{__builtin_bswap16(dataSize)} | (uint64_t{__builtin_bswap16(source)} << 16) |
                          (uint64_t{fill} << 32);
        second |= uint64_t{__builtin_bswap16(HeaderWordSum(first, second))} << 48;
#ifdef __SSE2__
        _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes),
                         _mm_set_epi64x(static_cast<long long>(second), static_cast<long long>(first)));
#else
        std::memcpy(bytes, &first, 8);
        std::memcpy(bytes + 8, &second, 8);
#endif
    } else {
        bytes[0] = version;
        bytes[1] = service;
        PutBe16(&bytes[2], target);
        PutBe32(&bytes[4], dataAddress);
        PutBe16(&bytes[8], dataSize);
        PutBe16(&bytes[10], source);
        PutLe16(&bytes[12], fill);
        ComputeCommandChecksumBE(bytes);
    }
}

I2C_COMMAND I2C_COMMAND::Decode(const uint8_t* bytes)
{
    I2C_COMMAND header;
    header.version = bytes[0];
    header.service = bytes[1];
    header.target = GetBe16(bytes + 2);
    header.dataAddress = GetBe32(bytes + 4);
    header.dataSize = GetBe16(bytes + 8);
    header.source = GetBe16(bytes + 10);
    header.fill = GetLe16(bytes + 12);
    header.checksum = GetBe16(bytes + 14);
    return header;
}
