/*
 * Stamps the two header bytes into every used slot of both ports; all other bytes keep the zeros
 * of their initialiser.
 */
#include "Halvern/startup/ReceiverCommandTemplates.h"

#include "platform/LedCardFirmware.h"

ReceiverCommandTemplates::ReceiverCommandTemplates()
{
    for (size_t port = 0; port < 2; ++port) {
        // For port 1 the first table slot lands at 1088.
        uint8_t* base = twoPorts.data() + port * kPortStride;
        auto mark = [](uint8_t* slot) {
            slot[0] = ledcard::kPacketVersion;
            slot[1] = ledcard::kPacketServiceWrite;
        };
        for (int i = 0; i < kTableSlots; ++i)
            mark(base + kTableOffset + 16 * static_cast<size_t>(i));
        for (int i = 0; i < kSingleSlots; ++i)
            mark(base + kSingleOffset + 16 * static_cast<size_t>(i));
    }
}
