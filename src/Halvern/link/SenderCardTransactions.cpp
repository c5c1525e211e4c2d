/*
 * Runs command exchanges with the sending card through the device object held by the transport. An
 * exchange starts with a command header on the command pipe and goes on only when the card's
 * status or acknowledgement byte has the expected value. The steps depend on each other, so the
 * first short transfer or wrong byte ends the exchange with false.
 */
#include "Halvern/link/SenderCardTransactions.h"

#include "Halvern/link/UsbCommandTransport.h"
#include "common/usb/CommandHeader.h"
#include "common/usb/ILPC23XXChipCommInterface.h"
#include "platform/LedCardFirmware.h"

#include <cstring>

using namespace ledcard;

namespace {

constexpr int kTimeoutMs = UsbCommandTransport::kTimeoutMs;
constexpr uint32_t kDisplayFlagSet = 0x55;

}  // namespace

bool SenderCardTransactions::Command(uint8_t service, uint32_t value)
{
    ILPC23XXChipCommInterface* device = m_transport.Device();
    if (!device)
        return false;
    // The value travels in the header's address field with a size of 0, as no data follows.
    const auto header = MakeCommandHeader(kDirectionWrite, service, value, 0);
    if (device->Write(kPipeCommand, header.data(), kCommandHeaderSize, kTimeoutMs) != kCommandHeaderSize)
        return false;
    uint8_t status = 0;
    return device->Read(kPipeStatus, &status, 1, kTimeoutMs) == 1 && status == kStatusReadReady;
}

bool SenderCardTransactions::SendSenderControlCode(uint32_t code)
{
    return Command(kServiceControlCode, code);
}

bool SenderCardTransactions::SendSenderDisplayFlag(bool set)
{
    return Command(kServiceDisplaySwitch, set ? kDisplayFlagSet : 0);
}

bool SenderCardTransactions::WriteSenderData(const uint8_t* data, uint16_t size, uint32_t address)
{
    ILPC23XXChipCommInterface* device = m_transport.Device();
    if (!device)
        return false;
    const auto header = MakeCommandHeader(kDirectionWrite, kServiceSenderData, address, size);
    if (device->Write(kPipeCommand, header.data(), kCommandHeaderSize, kTimeoutMs) != kCommandHeaderSize)
        return false;
    // The card must acknowledge the header before the data is sent.
    uint8_t ack = 0;
    if (device->Read(kPipeStatus, &ack, 1, kTimeoutMs) != 1 || ack != kAckWrite)
        return false;
    if (device->Write(kPipeDataOut, data, size, kTimeoutMs) != size)
        return false;
    // Two reply bytes close the exchange and must be fetched for it to succeed; their values are
    // not evaluated.
    uint8_t reply[2];
    return device->Read(kPipeStatus, reply, 2, kTimeoutMs) == 2;
}

bool SenderCardTransactions::ReadSenderData(uint8_t* dst, uint16_t size, uint32_t address)
{
    ILPC23XXChipCommInterface* device = m_transport.Device();
    // The size limit protects the fixed stack buffer below, which holds 514 data bytes and the
    // 2-byte prefix.
    if (!device || size > kMaxReadSize)
        return false;
    const auto header = MakeCommandHeader(kDirectionRead, kServiceSenderData, address, size);
    if (device->Write(kPipeCommand, header.data(), kCommandHeaderSize, kTimeoutMs) != kCommandHeaderSize)
        return false;
    uint8_t status = 0;
    if (device->Read(kPipeStatus, &status, 1, kTimeoutMs) != 1 || status != kStatusReadReady)
        return false;
    uint8_t buffer[kMaxReadSize + 2];
    if (device->Read(kPipeDataIn, buffer, size + 2, kTimeoutMs) != size + 2)
        return false;
    // Copying after the complete read keeps dst unchanged on failure and drops the prefix.
    if (size > 0)
        std::memcpy(dst, buffer + 2, size);
    return true;
}
