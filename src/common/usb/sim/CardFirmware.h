#pragma once
// The numbers the simulated cards check and answer with: the firmware values of
// platform/LedCardFirmware.h, which the controller uses too, and the few that only
// a card has (its models' codes, the extent of its answer page). One copy of each:
// a value agreed on by both sides is checked against the protocol's own bytes by the
// link's golden tests, which lay the headers and packets out by hand.

#include "platform/LedCardFirmware.h"
#include "platform/UsbTransport.h"

#include <cstdint>

namespace sim::fw {

using namespace ledcard;
using platform::kLedCardProductId;
using platform::kLedCardVendorId;

// ---- Sending-card models: card code and version low word of the parameter block ----
constexpr uint32_t kCardCodeOffset = 32;  // in the parameter block: code, then version low word, big-endian
struct CardModel {
    int type;
    uint32_t cardCode;
    uint32_t versionLow;
};
constexpr CardModel kCardModels[3] = {
    {1, 0x54515831, 0x00000001},
    {2, 0x54515832, 0x00000001},
    {3, 0x54515833, 0x00000001},
};

// ---- The card's answer page and its verify data ----
constexpr uint32_t kAnswerPageSize = 0x300000;
constexpr uint32_t kVerifyDataBlocks = (kVerifyTrailerAddress - kVerifyDataAddress) / 1024;

}  // namespace sim::fw
