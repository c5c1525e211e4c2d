/*
 * Converts a command header between its fields and its wire bytes, multi-byte fields high byte
 * first except fill, which goes low byte first. Encode computes the checksum afresh and ignores
 * the member; Decode takes over the received one without comparing it.
 */
#include "Halvern/I2C_COMMAND.h"

#include "Halvern/ByteOrder.h"
#include "Halvern/LinkChecksums.h"

using namespace halvern;

std::array<uint8_t, I2C_COMMAND::kSize> I2C_COMMAND::Encode() const
{
    std::array<uint8_t, kSize> bytes{};
    bytes[0] = version;
    bytes[1] = service;
    PutBe16(&bytes[2], target);
    PutBe32(&bytes[4], dataAddress);
    PutBe16(&bytes[8], dataSize);
    PutBe16(&bytes[10], source);
    PutLe16(&bytes[12], fill);
    // Comes last because it sums the bytes stored above.
    ComputeCommandChecksumBE(bytes.data());
    return bytes;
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
