#pragma once
// A device object in front of Sorrent's: it forwards every call, and fails the
// command header of a chosen service (as a transfer that did not go out) while
// armed, so that a test can break one step of a longer exchange.

#include "common/usb/ILPC23XXChipCommInterface.h"
#include "platform/LedCardFirmware.h"

#include <cstdint>

class ServiceFaultDevice final : public ILPC23XXChipCommInterface {
public:
    explicit ServiceFaultDevice(ILPC23XXChipCommInterface* inner) : m_inner(inner) {}

    // Let `skip` headers of this service and direction pass, then fail the next `count`.
    void FailHeaders(uint8_t service, uint8_t direction, int count = 1, int skip = 0)
    {
        m_service = service;
        m_direction = direction;
        m_count = count;
        m_skip = skip;
    }

    int GetStatus() override { return m_inner->GetStatus(); }
    int Release() override
    {
        m_inner->Release();
        delete this;
        return 0;
    }
    int Read(int endpoint, unsigned char* buffer, int count, int timeoutMs) override
    {
        return m_inner->Read(endpoint, buffer, count, timeoutMs);
    }
    int Write(int endpoint, const unsigned char* buffer, int count, int timeoutMs) override
    {
        if (endpoint == ledcard::kPipeCommand && count == 16 && m_count > 0 && buffer[1] == m_service &&
            buffer[0] == m_direction) {
            if (m_skip > 0) {
                --m_skip;
            } else {
                --m_count;
                return -1;
            }
        }
        return m_inner->Write(endpoint, buffer, count, timeoutMs);
    }
    int ReportError() override { return m_inner->ReportError(); }
    int ClearErrors() override { return m_inner->ClearErrors(); }
    int KeepAlive(int timeoutMs) override { return m_inner->KeepAlive(timeoutMs); }
    uint16_t Crc16Ccitt(const unsigned char* data, int length) override { return m_inner->Crc16Ccitt(data, length); }
    uint32_t Crc16CcittWide(const unsigned char* data, int length) override { return m_inner->Crc16CcittWide(data, length); }
    int GetAnswerByteOrder() override { return m_inner->GetAnswerByteOrder(); }
    int GetDeviceType() override { return m_inner->GetDeviceType(); }
    const wchar_t* GetDevicePath() override { return m_inner->GetDevicePath(); }
    uint16_t GetDeviceNumber() override { return m_inner->GetDeviceNumber(); }

private:
    ~ServiceFaultDevice() = default;

    ILPC23XXChipCommInterface* m_inner;
    uint8_t m_service = 0;
    uint8_t m_direction = 0;
    int m_count = 0;
    int m_skip = 0;
};
