/*
 * Packs port, device number and card index into a 16-bit address and splits one again. Both
 * builders share CommonBits, so a receiver and a source address for the same port agree in those
 * bits.
 */
#include "Halvern/link/CardAddress.h"

#include "platform/LedCardFirmware.h"

namespace {

uint16_t CommonBits(int port, uint16_t deviceNumber, int portTargetFlag)
{
    // Only the low four bits of the device number fit: 0x12 is sent as 2.
    uint16_t address = static_cast<uint16_t>((deviceNumber & 0x0F) << 8);
    if (port != 0)
        address |= ledcard::kAddressPortBit;
    if (portTargetFlag == 0)
        address |= ledcard::kAddressUnconfiguredBit;
    return address;
}

}  // namespace

uint16_t MakeReceiverAddress(int port, int index, uint16_t deviceNumber, int portTargetFlag)
{
    // The mask keeps a large index out of the device number bits, so index 256 wraps to 0.
    return static_cast<uint16_t>(CommonBits(port, deviceNumber, portTargetFlag) | (index & 0xFF));
}

uint16_t MakeSourceAddress(int port, uint16_t deviceNumber, int portTargetFlag)
{
    return static_cast<uint16_t>(CommonBits(port, deviceNumber, portTargetFlag) | ledcard::kAddressSourceBit |
                                 ledcard::kSourceIndex);
}

CardAddressParts SplitCardAddress(uint16_t address)
{
    CardAddressParts parts;
    parts.index = address & 0xFF;
    parts.deviceNumber = (address >> 8) & 0x0F;
    parts.port = (address & ledcard::kAddressPortBit) != 0 ? 1 : 0;
    parts.sourceBit = (address & ledcard::kAddressSourceBit) != 0 ? 1 : 0;
    parts.configured = (address & ledcard::kAddressUnconfiguredBit) == 0 ? 1 : 0;
    return parts;
}
