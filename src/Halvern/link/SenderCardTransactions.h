#pragma once
// The exchanges with the sending card's own memory and flash: sector erase and
// display flag (service 0x2E / 0x2D), data write and read (service 0x1D). They
// neither count nor clear the device object's errors, retry nothing and log
// nothing; the caller holds the device lock.

#include <cstdint>

class UsbCommandTransport;

class SenderCardTransactions {
public:
    static constexpr int kMaxReadSize = 514;

    explicit SenderCardTransactions(UsbCommandTransport& transport) : m_transport(transport) {}

    // Erases the 4096-byte flash sector `code` (flash address / 4096).
    bool SendSenderControlCode(uint32_t code);
    // 0x55 when set, else 0.
    bool SendSenderDisplayFlag(bool set);
    bool WriteSenderData(const uint8_t* data, uint16_t size, uint32_t address);
    // At most 514 bytes; dst is left untouched on failure.
    bool ReadSenderData(uint8_t* dst, uint16_t size, uint32_t address);

private:
    bool Command(uint8_t service, uint32_t value);

    UsbCommandTransport& m_transport;
};
