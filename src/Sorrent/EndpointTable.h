#pragma once
// The 64 endpoints of one sending card, named "PIPE00" to "PIPE63" by the bulk
// driver's pipe numbers. An endpoint is opened on its first use (the card is opened
// and claimed then); one that could not be opened is tried again on the next use.

#include "platform/UsbTransport.h"

#include <bitset>
#include <memory>
#include <string>

class CEndpointTable {
public:
    static constexpr int kEndpointCount = 64;

    CEndpointTable(std::shared_ptr<platform::IUsbTransport> transport, std::string path);

    static std::string Name(int endpoint);
    // Inline, as the transfers ask on every call.
    bool IsOpen(int endpoint) const
    {
        return endpoint >= 0 && endpoint < kEndpointCount && m_open[static_cast<size_t>(endpoint)];
    }
    // Opens the endpoint when it has not been opened; false when that fails.
    bool EnsureOpen(int endpoint) { return IsOpen(endpoint) || Open(endpoint); }
    // The endpoint must be open.
    platform::UsbTransferResult Write(int endpoint, const uint8_t* data, int count, int timeoutMs)
    {
        if (!IsOpen(endpoint))
            return {};
        return m_connection->Write(endpoint, data, count, timeoutMs);
    }
    platform::UsbTransferResult Read(int endpoint, uint8_t* data, int count, int timeoutMs)
    {
        if (!IsOpen(endpoint))
            return {};
        return m_connection->Read(endpoint, data, count, timeoutMs);
    }
    // Closes every endpoint (and the card).
    void CloseAll();
    const std::string& Path() const { return m_path; }

private:
    bool Open(int endpoint);

    std::shared_ptr<platform::IUsbTransport> m_transport;
    std::string m_path;
    std::unique_ptr<platform::IUsbConnection> m_connection;
    std::bitset<kEndpointCount> m_open;
};
