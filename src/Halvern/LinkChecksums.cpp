/*
 * Wraps the platform CRC routines and sums command headers. The sum covers 14 bytes and leaves out
 * its own place in bytes 14 and 15, so storing it does not change it; at most it is 14 x 255 =
 * 3570.
 */
#include "Halvern/LinkChecksums.h"

#include "Halvern/ByteOrder.h"
#include "platform/Checksums.h"

uint16_t Crc16Ccitt(const uint8_t* data, size_t length)
{
    return platform::Crc16Xmodem(data, length);
}

uint32_t Crc16CcittWide(const uint8_t* data, size_t length)
{
    return platform::Crc16XmodemWide(data, length);
}

uint16_t CommandHeaderSum(const uint8_t* header)
{
    unsigned sum = 0;
    for (int i = 0; i < 14; ++i)
        sum += header[i];
    return static_cast<uint16_t>(sum);
}

void ComputeCommandChecksum(uint8_t* header)
{
    halvern::PutLe16(header + 14, CommandHeaderSum(header));
}

void ComputeCommandChecksumBE(uint8_t* header)
{
    halvern::PutBe16(header + 14, CommandHeaderSum(header));
}
