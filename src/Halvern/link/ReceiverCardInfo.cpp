/*
 * Decodes single fields out of the raw information block on each call, without caching; the
 * results mean something only once a read has filled raw and set valid.
 */
#include "Halvern/link/ReceiverCardInfo.h"

#include "Halvern/link/ByteOrder.h"
#include "platform/LedCardFirmware.h"

uint32_t ReceiverCardInfo::CardCode() const
{
    // Big-endian: the bytes 00 01 02 03 give 0x00010203.
    return halvern::GetBe32(raw.data() + ledcard::kInfoCardCode);
}

uint64_t ReceiverCardInfo::CardVersion() const
{
    return halvern::GetBe64(raw.data() + ledcard::kInfoCardVersion);
}

uint8_t ReceiverCardInfo::Mode() const
{
    return raw[ledcard::kInfoMode];
}

uint8_t ReceiverCardInfo::OperatingMode() const
{
    return raw[ledcard::kInfoOperatingMode];
}

uint8_t ReceiverCardInfo::StatusFlags() const
{
    return raw[ledcard::kInfoStatus];
}

uint8_t ReceiverCardInfo::CrcStatus() const
{
    return raw[ledcard::kInfoCrcStatus];
}

uint16_t ReceiverCardInfo::FirmwareVersion() const
{
    return halvern::GetBe16(raw.data() + ledcard::kInfoFirmwareVersion);
}

std::array<uint8_t, 4> ReceiverCardInfo::StatusRegister() const
{
    // The block is read from kRegisterPage on, so subtracting that address turns a register
    // address into an index into raw.
    const size_t at = ledcard::kRegisterStatus - ledcard::kRegisterPage;
    return {raw[at], raw[at + 1], raw[at + 2], raw[at + 3]};
}
