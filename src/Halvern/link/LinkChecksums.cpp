/*
 * Forwards the CRC variants to the platform library and computes the byte sum of a command header,
 * which two functions store in opposite byte orders.
 */
#include "Halvern/link/LinkChecksums.h"

#include "Halvern/link/ByteOrder.h"
#include "platform/Checksums.h"

#include <bit>
#include <cstring>

uint16_t Crc16Ccitt(const uint8_t* data, size_t length)
{
    return platform::Crc16Xmodem(data, length);
}

uint16_t CopyWithCrc16Ccitt(uint8_t* to, const uint8_t* from, size_t length)
{
    return platform::Crc16XmodemCopy(to, from, length);
}

uint32_t Crc16CcittWide(const uint8_t* data, size_t length)
{
    return platform::Crc16XmodemWide(data, length);
}

uint16_t CommandHeaderSum(const uint8_t* header)
{
    if constexpr (std::endian::native == std::endian::little) {
        // Bytes 0-7, and bytes 8-13 read as 6-13 with the first two shifted out.
        uint64_t first = 0;
        uint64_t second = 0;
        std::memcpy(&first, header, 8);
        // Starting at byte 6 keeps the read within bytes 0-13, so the checksum field need not be
        // filled in yet.
        std::memcpy(&second, header + 6, 8);
        return HeaderWordSum(first, second >> 16);
    } else {
        unsigned sum = 0;
        for (int i = 0; i < 14; ++i)
            sum += header[i];
        return static_cast<uint16_t>(sum);
    }
}

void ComputeCommandChecksum(uint8_t* header)
{
    // The sum leaves out bytes 14-15, so storing it again over an old value gives the same result.
    halvern::PutLe16(header + 14, CommandHeaderSum(header));
}

void ComputeCommandChecksumBE(uint8_t* header)
{
    halvern::PutBe16(header + 14, CommandHeaderSum(header));
}
