#pragma once
// Writes one field of a card's status register only when the card's information
// block, read in this walk, shows another value: a card is told nothing it holds
// already, which keeps a cycle over hundreds of cards to the reads it needs.

#include "Halvern/link/ReceiverCardInfo.h"
#include "Halvern/link/ReceiverRegisterWriter.h"
#include "platform/LedCardFirmware.h"

namespace CardStatusFields {

inline bool Holds(const ReceiverCardInfo& info, int field, uint8_t value)
{
    return info.valid && info.StatusRegister()[static_cast<size_t>(field)] == value;
}

inline bool SdramOrFlash(ReceiverRegisterWriter& writer, const ReceiverCardInfo& info, int port, int index, uint8_t value)
{
    return Holds(info, ledcard::kStatusFieldSdramOrFlash, value) ||
           writer.WriteRQXResigerSDRAMOrFLASHStatus(port, index, value);
}

inline bool Image(ReceiverRegisterWriter& writer, const ReceiverCardInfo& info, int port, int index, uint8_t value)
{
    return Holds(info, ledcard::kStatusFieldImage, value) ||
           writer.WriteRQXResigerSDRAMOrFLASHImageStatus(port, index, value);
}

inline bool Verify(ReceiverRegisterWriter& writer, const ReceiverCardInfo& info, int port, int index, uint8_t value)
{
    return Holds(info, ledcard::kStatusFieldVerify, value) ||
           writer.WriteRQXResigerSDRAMOrFLASHVerifyStatus(port, index, value);
}

}  // namespace CardStatusFields
