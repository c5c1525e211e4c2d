#pragma once
// What every receiving-card packet of one controller is addressed with: the
// controller's device number and the per-port target flags read from its card.

#include "Halvern/link/CardAddress.h"

#include <cstdint>

// Bit 15 of every target on a port, the special cards' (power card 240, monitoring
// card 241) included, follows the port's target flag and nothing else: the cards
// of the port take only the targets that agree with it, whether or not the port
// has boxes.
struct LinkAddressing {
    uint16_t deviceNumber = 0;
    int portTargetFlag[2] = {1, 1};

    uint16_t Target(int port, int index) const
    {
        return MakeReceiverAddress(port, index, deviceNumber, portTargetFlag[port != 0 ? 1 : 0]);
    }
    uint16_t Source(int port) const { return MakeSourceAddress(port, deviceNumber, portTargetFlag[port != 0 ? 1 : 0]); }
};
