#pragma once
// Decodes the 16-byte serial block that a sending card answers to the serial-number
// request into its 8-byte device id (family byte, six serial bytes, CRC-8).

#include <array>
#include <cstdint>
#include <optional>

using DeviceIdBytes = std::array<uint8_t, 8>;

// Null when no row of the code table gives bytes that pass the CRC-8 check.
std::optional<DeviceIdBytes> DecodeSerialBlock(const uint8_t* block);
