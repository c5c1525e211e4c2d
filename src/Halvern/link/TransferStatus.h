#pragma once
// The transfer status word that the link operations store for their callers.

#include <cstdint>

constexpr uint32_t kTransferUsbFailed = 0x10000000;  // the USB transfer failed
constexpr uint32_t kTransferDone = 0x20000000;       // the exchange took place; low bits say what was wrong
constexpr uint32_t kTransferNoAnswer = 0x20000001;
constexpr uint32_t kTransferShortAnswer = 0x20000002;
constexpr uint32_t kTransferHeaderChecksum = 0x20000004;
constexpr uint32_t kTransferCrc = 0x20000008;
constexpr uint32_t kTransferMismatch = 0x20000010;  // addresses or packet serial
// Set by the information read when the answer has the wrong length.
constexpr uint32_t kTransferInfoWrongLength = 0x2;

// The number of further tries a failed exchange deserves: 0 after a USB failure or
// without the done bit; else 1, 2, 3 or 4 for the lowest of bits 0-3; 0 without them.
int DecodeTransferStatus(uint32_t status);
