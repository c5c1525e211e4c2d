#pragma once
// Request packets for the receiving cards: the sync bytes 0x55 0x55, the
// I2C_COMMAND, and for a write the data followed by its CRC-16 (high byte first).

#include "Halvern/link/I2C_COMMAND.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ReceiverPacket {

constexpr int kSyncSize = 2;
constexpr int kReadRequestSize = kSyncSize + I2C_COMMAND::kSize;  // 18
constexpr int kMinimumAnswer = 22;

I2C_COMMAND WriteHeader(uint16_t target, uint16_t source, uint32_t address, uint16_t size);
I2C_COMMAND ReadHeader(uint16_t target, uint16_t source, uint32_t address, uint16_t size, uint16_t serial);

// 2 + 16 + size + 2 bytes.
std::vector<uint8_t> BuildWriteRequest(const I2C_COMMAND& header, const uint8_t* data, size_t size);
// The same into a buffer the caller keeps, so that a long write allocates once.
void BuildWriteRequest(const I2C_COMMAND& header, const uint8_t* data, size_t size, std::vector<uint8_t>& packet);
// 18 bytes.
std::vector<uint8_t> BuildReadRequest(const I2C_COMMAND& header);
// A link command of the port (data addresses 0x35xxxxxx): header and data, no CRC.
std::vector<uint8_t> BuildLinkCommand(const I2C_COMMAND& header, const uint8_t* data, size_t size);

}  // namespace ReceiverPacket
