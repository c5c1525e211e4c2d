/*
 * Assembles the byte packets that go out to the receiving cards. A caller first fills an
 * I2C_COMMAND with WriteHeader or ReadHeader, then passes it to the matching builder, which puts
 * the sync bytes in front and appends what that kind of request carries. The functions keep no
 * state, and sizes are taken as given, so the header's size field and the size argument must
 * agree.
 */
#include "Halvern/link/ReceiverPacket.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkChecksums.h"
#include "platform/LedCardFirmware.h"

#include <algorithm>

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

I2C_COMMAND ReadHeader(uint16_t target, uint16_t source, uint32_t address, uint16_t size, uint16_t serial)
{
    I2C_COMMAND header = WriteHeader(target, source, address, size);
    header.service = ledcard::kPacketServiceRead;
    // The serial travels in the fill field; a write header leaves that field at its default.
    header.fill = serial;
    return header;
}

std::vector<uint8_t> BuildWriteRequest(const I2C_COMMAND& header, const uint8_t* data, size_t size)
{
    std::vector<uint8_t> packet;
    BuildWriteRequest(header, data, size, packet);
    return packet;
}

void BuildWriteRequest(const I2C_COMMAND& header, const uint8_t* data, size_t size, std::vector<uint8_t>& packet)
{
    // Resizing fixes every offset up front: for 4 data bytes the packet is 24 long, with data at
    // 18 and the CRC at 22. A reused buffer needs no clearing, since all its bytes are
    // overwritten.
    packet.resize(kReadRequestSize + size + 2);
    packet[0] = ledcard::kPacketSync;
    packet[1] = ledcard::kPacketSync;
    header.EncodeInto(packet.data() + kSyncSize);
    // The CRC covers the data alone, not the sync bytes or the header.
    halvern::PutBe16(packet.data() + kReadRequestSize + size, CopyWithCrc16Ccitt(packet.data() + kReadRequestSize, data, size));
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
