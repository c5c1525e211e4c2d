#pragma once
// The check values of the link protocol: the byte sum of a 16-byte command header
// and the CRC-16 of packet data and flash blocks.

#include <cstddef>
#include <cstdint>

// CRC-16/XMODEM (polynomial 0x1021, initial 0, not reflected, no final XOR).
uint16_t Crc16Ccitt(const uint8_t* data, size_t length);
// The same table steps on an unmasked 32-bit accumulator; its low 16 bits are the CRC.
uint32_t Crc16CcittWide(const uint8_t* data, size_t length);

// The 16-bit sum (modulo 65536) of header bytes 0-13.
uint16_t CommandHeaderSum(const uint8_t* header);
// Store the sum in bytes 14-15, low byte first.
void ComputeCommandChecksum(uint8_t* header);
// Store the sum in bytes 14-15, high byte first: the order of the receiving-card
// packets on the wire.
void ComputeCommandChecksumBE(uint8_t* header);
