/*
 * Converts a command to its 12 bytes and back by shifts, so the result does not depend on the
 * host's byte order.
 */
#include "Tesmara/wizard/TestPatternCommand.h"

namespace tesmara {

std::array<uint8_t, 12> TestPatternCommand::Encode() const
{
    std::array<uint8_t, 12> bytes{};
    for (int i = 0; i < 4; ++i) {
        // At i = 0 this takes the lowest byte, the next two lines the highest: 19 becomes 13 00 00
        // 00, but 0xA0000002 becomes A0 00 00 02.
        bytes[std::size_t(i)] = uint8_t(subCommand >> (8 * i));
        bytes[std::size_t(4 + i)] = uint8_t(scanSettings >> (24 - 8 * i));
        bytes[std::size_t(8 + i)] = uint8_t(displayFlags >> (24 - 8 * i));
    }
    return bytes;
}

TestPatternCommand TestPatternCommand::Decode(const std::array<uint8_t, 12>& bytes)
{
    TestPatternCommand c;
    for (int i = 0; i < 4; ++i) {
        c.subCommand |= uint32_t(bytes[std::size_t(i)]) << (8 * i);
        c.scanSettings |= uint32_t(bytes[std::size_t(4 + i)]) << (24 - 8 * i);
        c.displayFlags |= uint32_t(bytes[std::size_t(8 + i)]) << (24 - 8 * i);
    }
    return c;
}

}  // namespace tesmara
