#pragma once
// The device object of one sending card: timed transfers on the card's endpoints
// under the device lock, the count of errors in a row (a transfer that moves its
// full count ends the run) with the loss notification on the fourth, the
// keep-alive probe and the CRC-16 of the command protocol.

#include "Sorrent/EndpointTable.h"
#include "Sorrent/RecursiveDeviceLock.h"
#include "common/usb/ILPC23XXChipCommInterface.h"
#include "Sorrent/SerialBlockDecoder.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

// What the device manager copies into a new device object.
struct DeviceObjectSetup {
    std::string path;
    DeviceIdBytes id{};
    int answerByteOrder = 0;
    int deviceType = 0;
    uint16_t deviceNumber = 0;
};

class CLPC23XXChipComm final : public ILPC23XXChipCommInterface {
public:
    CLPC23XXChipComm(std::shared_ptr<platform::IUsbTransport> transport, const DeviceObjectSetup& setup);
    ~CLPC23XXChipComm();
    CLPC23XXChipComm(const CLPC23XXChipComm&) = delete;
    CLPC23XXChipComm& operator=(const CLPC23XXChipComm&) = delete;

    int GetStatus() override;
    int Release() override;
    int Read(int endpoint, unsigned char* buffer, int count, int timeoutMs) override;
    int Write(int endpoint, const unsigned char* buffer, int count, int timeoutMs) override;
    int ReportError() override;
    int ClearErrors() override;
    int KeepAlive(int timeoutMs) override;
    uint16_t Crc16Ccitt(const unsigned char* data, int length) override;
    uint32_t Crc16CcittWide(const unsigned char* data, int length) override;
    int GetAnswerByteOrder() override { return m_answerByteOrder; }
    int GetDeviceType() override { return m_deviceType; }
    const wchar_t* GetDevicePath() override { return m_pathText.c_str(); }
    uint16_t GetDeviceNumber() override { return m_deviceNumber; }
    int WriteTransaction(const unsigned char* header, const unsigned char* data, int size, int timeoutMs) override;

    const DeviceIdBytes& DeviceId() const { return m_id; }
    int Handle() const { return m_handle; }
    int ErrorCount() const { return m_errorCount.load(); }
    bool TimeoutOverrideEnabled() const { return m_timeoutOverride; }
    int TimeoutOverrideMs() const { return m_timeoutOverrideMs; }

private:
    enum class Direction { In, Out };
    int Transfer(Direction direction, int endpoint, unsigned char* buffer, int count, int timeoutMs);
    // The transfer for a caller that holds the device lock.
    int TransferLocked(Direction direction, int endpoint, unsigned char* buffer, int count, int timeoutMs);
    // The failures of a transfer, kept out of its common path.
    int OpenFailed(Direction direction, int endpoint);
    int TransferFailed(Direction direction, int endpoint, platform::UsbTransferStatus status);
    int CountError();
    void ResetErrorCount();
    void SendLossNotification();
    void ReadTimeoutSettings();
    void TraceTransfer(const char* format, int endpoint) const;

    RecursiveDeviceLock m_deviceLock;
    std::mutex m_errorLock;
    CEndpointTable m_endpoints;
    std::wstring m_pathText;
    DeviceIdBytes m_id;
    int m_answerByteOrder;
    int m_deviceType;
    uint16_t m_deviceNumber;
    std::atomic<int> m_errorCount{0};
    std::atomic<bool> m_lost{false};
    bool m_timeoutOverride = false;
    int m_timeoutOverrideMs = 2000;
    bool m_traceTransfers = false;
    int m_handle = 0;
};
