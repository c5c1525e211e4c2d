/*
 * Builds the byte packets for the receiving cards. A packet starts with two sync bytes and the
 * encoded header; a write request adds data and a CRC, a link command adds data alone, and a read
 * request ends after the header. The header functions fill the fields, and the checksum is added
 * only on encoding.
 */
#include "Halvern/ReceiverPacket.h"

#include "Halvern/ByteOrder.h"
#include "Halvern/LinkChecksums.h"
#include "platform/LedCardFirmware.h"

namespace ReceiverPacket {

namespace {

std::vector<uint8_t> Prefix(const I2C_COMMAND& header, size_t reserve)
{
    std::vector<uint8_t> packet;
    packet.reserve(reserve);
    packet.push_back(ledcard::kPacketSync);
    packet.push_back(ledcard::kPacketSync);
    const auto bytes = header.Encode();
    packet.insert(packet.end(), bytes.begin(), bytes.end());
    return packet;
}

}  // namespace

I2C_COMMAND WriteHeader(uint16_t target, uint16_t source, uint32_t address, uint16_t size)
{
    I2C_COMMAND header;
    header.version = ledcard::kPacketVersion;
    header.service = ledcard::kPacketServiceWrite;
    header.target = target;
    header.dataAddress = address;
    header.dataSize = size;
    header.source = source;
    return header;
}

// Same fields as a write header; the service differs, and fill carries the serial number.
I2C_COMMAND ReadHeader(uint16_t target, uint16_t source, uint32_t address, uint16_t size, uint16_t serial)
{
    I2C_COMMAND header = WriteHeader(target, source, address, size);
    header.service = ledcard::kPacketServiceRead;
    header.fill = serial;
    return header;
}

// The CRC covers only the data, since the header has its own sum. With 512 data bytes the packet
// has 2 + 16 + 512 + 2 = 532 bytes. The size is not compared with header.dataSize, so the caller
// keeps them equal.
std::vector<uint8_t> BuildWriteRequest(const I2C_COMMAND& header, const uint8_t* data, size_t size)
{
    std::vector<uint8_t> packet = Prefix(header, kReadRequestSize + size + 2);
    packet.insert(packet.end(), data, data + size);
    uint8_t crc[2];
    halvern::PutBe16(crc, Crc16Ccitt(data, size));
    packet.insert(packet.end(), crc, crc + 2);
    return packet;
}

std::vector<uint8_t> BuildReadRequest(const I2C_COMMAND& header)
{
    return Prefix(header, kReadRequestSize);
}

std::vector<uint8_t> BuildLinkCommand(const I2C_COMMAND& header, const uint8_t* data, size_t size)
{
    std::vector<uint8_t> packet = Prefix(header, kReadRequestSize + size);
    packet.insert(packet.end(), data, data + size);
    return packet;
}

}  // namespace ReceiverPacket
