#pragma once
// The card side of the serial-number coding: builds the 16-byte serial block that
// a sending card answers to the serial-number request, from its six serial bytes,
// using one row of the firmware's code table.

#include <array>
#include <cstdint>

namespace sim {

using DeviceId = std::array<uint8_t, 8>;
using SerialBytes = std::array<uint8_t, 6>;
using SerialBlock = std::array<uint8_t, 16>;

// Family byte, the six serial bytes, CRC-8 of those seven.
DeviceId MakeDeviceId(const SerialBytes& serial);
// The block for a device id (byte 7 is taken as it is, so a wrong CRC can be sent).
SerialBlock EncodeSerialBlock(const DeviceId& id, int row);

}  // namespace sim
