#pragma once
// Addresses of the cards behind a sending card (16 bits):
//
//   bit 15   14     13    12   11..8          7..0
//   unconf.  source port  -    device number  card index (0xF0 in a source)
//
// Bit 15 is set while the port's target flag (read from the sending card) is 0.

#include <cstdint>

struct CardAddressParts {
    int index = 0;
    int deviceNumber = 0;
    int port = 0;
    int sourceBit = 0;
    int configured = 0;  // 1 when bit 15 is clear
};

uint16_t MakeReceiverAddress(int port, int index, uint16_t deviceNumber, int portTargetFlag);
uint16_t MakeSourceAddress(int port, uint16_t deviceNumber, int portTargetFlag);
CardAddressParts SplitCardAddress(uint16_t address);
