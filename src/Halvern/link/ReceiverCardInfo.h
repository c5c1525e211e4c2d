#pragma once
// What one receiving card reports about itself: its 128-byte information block and
// the type entry looked up for its card code.

#include "Halvern/files/ReceiverTypeEntry.h"

#include <array>
#include <cstdint>

struct ReceiverCardInfo {
    static constexpr int kSize = 128;

    ReceiverCardInfo() { entry.Reset(); }

    std::array<uint8_t, kSize> raw;  // not cleared on construction
    ReceiverTypeEntry entry;
    bool valid = false;

    uint32_t CardCode() const;     // bytes 96-99, big-endian
    uint64_t CardVersion() const;  // bytes 96-103, big-endian
    uint8_t Mode() const;
    // The mode the card runs in (2: normal), apart from the mode byte of Mode().
    uint8_t OperatingMode() const;
    uint8_t StatusFlags() const;
    uint8_t CrcStatus() const;
    uint16_t FirmwareVersion() const;
    // The four bytes of the status register as the card holds them.
    std::array<uint8_t, 4> StatusRegister() const;
};
