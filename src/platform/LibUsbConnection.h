#pragma once
// One opened and claimed LED sending card on libusb.
//
// Pipe numbers: the card's bulk driver numbers its pipes by the order of the bulk
// endpoints in the interface descriptor, so pipe n is the n-th bulk endpoint of
// interface 0 (alternate setting 0) in descriptor order. On the cards this gives
// pipe 0 status in, 1 command out, 2 data in, 3 data out. A pipe whose endpoint has
// the wrong direction for the call fails.

#include "platform/UsbTransport.h"

#include <vector>

struct libusb_device_handle;

namespace platform {

class LibUsbConnection final : public IUsbConnection {
public:
    // Takes ownership of an opened handle; claims interface 0 (detaching a kernel
    // driver if one is bound). IsClaimed tells whether that worked.
    explicit LibUsbConnection(libusb_device_handle* handle);
    ~LibUsbConnection() override;
    LibUsbConnection(const LibUsbConnection&) = delete;
    LibUsbConnection& operator=(const LibUsbConnection&) = delete;

    bool IsClaimed() const { return m_claimed; }

    bool HasPipe(int pipe) const override;
    UsbTransferResult Write(int pipe, const uint8_t* data, int count, int timeoutMs) override;
    UsbTransferResult Read(int pipe, uint8_t* data, int count, int timeoutMs) override;

private:
    UsbTransferResult Transfer(int pipe, bool in, uint8_t* data, int count, int timeoutMs);

    libusb_device_handle* m_handle;
    bool m_claimed = false;
    std::vector<uint8_t> m_endpoints;  // endpoint address per pipe number
};

}  // namespace platform
