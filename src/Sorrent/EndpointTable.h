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
    bool IsOpen(int endpoint) const;
    // Opens the endpoint when it has not been opened; false when that fails.
    bool EnsureOpen(int endpoint);
    // The endpoint must be open.
    platform::UsbTransferResult Write(int endpoint, const uint8_t* data, int count, int timeoutMs);
    platform::UsbTransferResult Read(int endpoint, uint8_t* data, int count, int timeoutMs);
    // Closes every endpoint (and the card).
    void CloseAll();
    const std::string& Path() const { return m_path; }

private:
    std::shared_ptr<platform::IUsbTransport> m_transport;
    std::string m_path;
    std::unique_ptr<platform::IUsbConnection> m_connection;
    std::bitset<kEndpointCount> m_open;
};
