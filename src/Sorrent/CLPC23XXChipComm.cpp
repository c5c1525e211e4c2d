#include "Sorrent/CLPC23XXChipComm.h"

#include "common/usb/CommandHeader.h"
#include "Sorrent/DeviceObjectRegistry.h"
#include "Sorrent/SorrentIds.h"
#include "common/SupportHelpers.h"
#include "common/usb/LinkSettings.h"
#include "platform/Checksums.h"
#include "platform/LedCardFirmware.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

// Errors in a row above this count make the card lost.
constexpr int kMaxErrors = 3;
// The count an endpoint that cannot be opened sets: the card counts as failed at once.
constexpr int kOpenFailedCount = 15;

}  // namespace

CLPC23XXChipComm::CLPC23XXChipComm(std::shared_ptr<platform::IUsbTransport> transport, const DeviceObjectSetup& setup)
    : m_endpoints(std::move(transport), setup.path), m_pathText(AnsiToWide(setup.path.c_str())), m_id(setup.id),
      m_answerByteOrder(setup.answerByteOrder), m_deviceType(setup.deviceType), m_deviceNumber(setup.deviceNumber)
{
    ReadTimeoutSettings();
    // Nothing in the system switches the transfer traces on; a field engineer can, with LED_USB_TRACE=1.
    const char* trace = std::getenv("LED_USB_TRACE");
    m_traceTransfers = trace != nullptr && std::strcmp(trace, "1") == 0;
    m_handle = CDeviceObjectRegistry::Instance().Add(this);
}

CLPC23XXChipComm::~CLPC23XXChipComm()
{
    CDeviceObjectRegistry::Instance().Remove(m_handle);
    std::lock_guard<RecursiveDeviceLock> lock(m_deviceLock);
    m_endpoints.CloseAll();
}

void CLPC23XXChipComm::ReadTimeoutSettings()
{
    // Validated: a time-out from the file never waits without limit under the device lock.
    const UsbTimeoutOverride settings = ReadLinkSettings().usbTimeout;
    m_timeoutOverride = settings.overrideEnabled;
    m_timeoutOverrideMs = settings.overrideMs;
    WriteTraceA({nullptr, -1, TRACE_LEVEL_EXCEPTION}, "usb_conn_timeout enable=%d val=%d", m_timeoutOverride ? 1 : 0,
                m_timeoutOverrideMs);
}

int CLPC23XXChipComm::GetStatus()
{
    return m_errorCount.load() > kMaxErrors ? 1 : 0;
}

int CLPC23XXChipComm::Release()
{
    delete this;
    return 0;
}

void CLPC23XXChipComm::TraceTransfer(const char* format, int endpoint) const
{
    if (m_traceTransfers)
        WriteTraceA({nullptr, -1, TRACE_LEVEL_INFO}, format, endpoint);
}

int CLPC23XXChipComm::Read(int endpoint, unsigned char* buffer, int count, int timeoutMs)
{
    return Transfer(Direction::In, endpoint, buffer, count, timeoutMs);
}

int CLPC23XXChipComm::Write(int endpoint, const unsigned char* buffer, int count, int timeoutMs)
{
    // An OUT transfer only reads the buffer.
    return Transfer(Direction::Out, endpoint, const_cast<unsigned char*>(buffer), count, timeoutMs);
}

// Inline into the transfers and the write transaction: it is their whole common path.
[[gnu::always_inline]] inline int CLPC23XXChipComm::TransferLocked(Direction direction, int endpoint, unsigned char* buffer, int count, int timeoutMs)
{
    if (m_lost)
        return -1;
    if (!m_endpoints.EnsureOpen(endpoint))
        return OpenFailed(direction, endpoint);
    const int timeout = m_timeoutOverride ? m_timeoutOverrideMs : timeoutMs;
    const platform::UsbTransferResult result = direction == Direction::In
                                                   ? m_endpoints.Read(endpoint, buffer, count, timeout)
                                                   : m_endpoints.Write(endpoint, buffer, count, timeout);
    if (result.status != platform::UsbTransferStatus::Completed)
        return TransferFailed(direction, endpoint, result.status);
    // Only errors in a row make a card lost: every transfer that moves its full
    // count ends the run, so sporadic errors hours apart never add up.
    if (m_errorCount.load(std::memory_order_relaxed) != 0)
        ResetErrorCount();
    return count;
}

int CLPC23XXChipComm::Transfer(Direction direction, int endpoint, unsigned char* buffer, int count, int timeoutMs)
{
    std::lock_guard<RecursiveDeviceLock> lock(m_deviceLock);
    return TransferLocked(direction, endpoint, buffer, count, timeoutMs);
}

int CLPC23XXChipComm::WriteTransaction(const unsigned char* header, const unsigned char* data, int size, int timeoutMs)
{
    // The four transfers of the base form under one take of the device lock.
    std::lock_guard<RecursiveDeviceLock> lock(m_deviceLock);
    auto* out = const_cast<unsigned char*>(header);  // an OUT transfer only reads the buffer
    if (TransferLocked(Direction::Out, ledcard::kPipeCommand, out, ledcard::kCommandHeaderSize, timeoutMs) !=
        ledcard::kCommandHeaderSize)
        return 1;
    unsigned char ack = 0;
    if (TransferLocked(Direction::In, ledcard::kPipeStatus, &ack, 1, timeoutMs) != 1 || ack != ledcard::kAckWrite) {
        CountError();
        return 2;
    }
    ClearErrors();  // two loads when there is nothing to clear
    if (TransferLocked(Direction::Out, ledcard::kPipeDataOut, const_cast<unsigned char*>(data), size, timeoutMs) != size)
        return 3;
    unsigned char reply[2];
    if (TransferLocked(Direction::In, ledcard::kPipeStatus, reply, 2, timeoutMs) != 2)
        return 4;
    return 0;
}

int CLPC23XXChipComm::OpenFailed(Direction direction, int endpoint)
{
    m_errorCount = kOpenFailedCount;
    CountError();  // does nothing at this count: the loss is sent by the next keep-alive
    if (direction == Direction::Out)
        TraceTransfer("[USB-W-Error] to fail open endpoint [%d] ", endpoint);
    return -1;
}

int CLPC23XXChipComm::TransferFailed(Direction direction, int endpoint, platform::UsbTransferStatus status)
{
    const bool in = direction == Direction::In;
    CountError();
    switch (status) {
    case platform::UsbTransferStatus::Short:
        TraceTransfer(in ? "[USB-R-Error] dwRet!=len write endpoint [%d] " : "[USB-W-Error] dwRet!=len write endpoint [%d] ",
                      endpoint);
        break;
    case platform::UsbTransferStatus::TimedOut:
        TraceTransfer(in ? "[USB-R-Error] timeout read endpoint [%d] " : "[USB-W-Error] timeout write endpoint [%d] ", endpoint);
        break;
    default:
        TraceTransfer(in ? "[USB-R-Error] !=ERROR_IO_PENDING write endpoint [%d] "
                         : "[USB-W-Error] !=ERROR_IO_PENDING write endpoint [%d] ",
                      endpoint);
        break;
    }
    return -1;
}

int CLPC23XXChipComm::CountError()
{
    if (m_lost || m_errorCount > kMaxErrors)
        return -1;
    std::lock_guard<std::mutex> lock(m_errorLock);
    if (m_lost || m_errorCount > kMaxErrors)
        return -1;
    const int count = ++m_errorCount;
    if (count > kMaxErrors) {
        if (INotifyService* service = GetNotifyService()) {
            m_lost = true;
            service->Send(CLSID_MULTI_DEVICE, NOTIFY_DEVICE_LOST, 0, m_handle);
            service->Release();
        }
    }
    return count;
}

void CLPC23XXChipComm::SendLossNotification()
{
    if (INotifyService* service = GetNotifyService()) {
        service->Send(CLSID_MULTI_DEVICE, NOTIFY_DEVICE_LOST, 0, m_handle);
        service->Release();
    }
}

void CLPC23XXChipComm::ResetErrorCount()
{
    // A transfer only runs while the card is not lost, so the lost mark stays as it is.
    if (m_errorCount.load() == 0)
        return;
    std::lock_guard<std::mutex> lock(m_errorLock);
    m_errorCount = 0;
}

int CLPC23XXChipComm::ReportError()
{
    return CountError();
}

int CLPC23XXChipComm::ClearErrors()
{
    // Called after every acknowledged write: nothing to clear is the common case.
    if (m_errorCount.load() == 0 && !m_lost.load())
        return 0;
    std::lock_guard<std::mutex> lock(m_errorLock);
    m_errorCount = 0;
    m_lost = false;
    return 0;
}

int CLPC23XXChipComm::KeepAlive(int timeoutMs)
{
    std::lock_guard<RecursiveDeviceLock> lock(m_deviceLock);
    if (m_lost || m_errorCount > kMaxErrors) {
        SendLossNotification();
        return 0;
    }
    const auto header = MakeCommandHeader(ledcard::kDirectionRead, ledcard::kServiceKeepAlive, 0, sizeof ledcard::kKeepAlivePattern);
    if (Write(ledcard::kPipeCommand, header.data(), ledcard::kCommandHeaderSize, timeoutMs) != ledcard::kCommandHeaderSize) {
        CountError();
        return 0;
    }
    unsigned char status = 0;
    unsigned char answer[2 + sizeof ledcard::kKeepAlivePattern] = {};
    const bool answered = Read(ledcard::kPipeStatus, &status, 1, timeoutMs) == 1 && status == ledcard::kStatusReadReady &&
                          Read(ledcard::kPipeDataIn, answer, sizeof answer, timeoutMs) == static_cast<int>(sizeof answer);
    const unsigned char* pattern = answer + 2;
    const bool forward = std::equal(pattern, pattern + 8, ledcard::kKeepAlivePattern);
    const bool reversed = std::equal(pattern, pattern + 8, std::rbegin(ledcard::kKeepAlivePattern));
    if (answered && (forward || reversed)) {
        ClearErrors();
        return 1;
    }
    CountError();
    return 0;
}

uint16_t CLPC23XXChipComm::Crc16Ccitt(const unsigned char* data, int length)
{
    return platform::Crc16Xmodem(data, length > 0 ? static_cast<size_t>(length) : 0);
}

uint32_t CLPC23XXChipComm::Crc16CcittWide(const unsigned char* data, int length)
{
    return platform::Crc16XmodemWide(data, length > 0 ? static_cast<size_t>(length) : 0);
}
