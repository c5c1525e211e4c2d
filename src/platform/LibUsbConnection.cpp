#include "platform/LibUsbConnection.h"

#include <libusb-1.0/libusb.h>

namespace platform {

namespace {
constexpr int kInterface = 0;
}

LibUsbConnection::LibUsbConnection(libusb_device_handle* handle) : m_handle(handle)
{
    if (m_handle == nullptr)
        return;
    libusb_set_auto_detach_kernel_driver(m_handle, 1);
    m_claimed = libusb_claim_interface(m_handle, kInterface) == LIBUSB_SUCCESS;

    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(libusb_get_device(m_handle), &config) != LIBUSB_SUCCESS)
        return;
    if (config->bNumInterfaces > kInterface && config->interface[kInterface].num_altsetting > 0) {
        const libusb_interface_descriptor& setting = config->interface[kInterface].altsetting[0];
        for (int i = 0; i < setting.bNumEndpoints; ++i) {
            const libusb_endpoint_descriptor& endpoint = setting.endpoint[i];
            if ((endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) == LIBUSB_TRANSFER_TYPE_BULK)
                m_endpoints.push_back(endpoint.bEndpointAddress);
        }
    }
    libusb_free_config_descriptor(config);
}

LibUsbConnection::~LibUsbConnection()
{
    if (m_handle == nullptr)
        return;
    if (m_claimed)
        libusb_release_interface(m_handle, kInterface);
    libusb_close(m_handle);
}

bool LibUsbConnection::HasPipe(int pipe) const
{
    return m_claimed && pipe >= 0 && pipe < static_cast<int>(m_endpoints.size());
}

UsbTransferResult LibUsbConnection::Write(int pipe, const uint8_t* data, int count, int timeoutMs)
{
    // libusb takes a non-const buffer for both directions; an OUT transfer only reads it.
    return Transfer(pipe, false, const_cast<uint8_t*>(data), count, timeoutMs);
}

UsbTransferResult LibUsbConnection::Read(int pipe, uint8_t* data, int count, int timeoutMs)
{
    return Transfer(pipe, true, data, count, timeoutMs);
}

UsbTransferResult LibUsbConnection::Transfer(int pipe, bool in, uint8_t* data, int count, int timeoutMs)
{
    UsbTransferResult result;
    if (!HasPipe(pipe) || count < 0)
        return result;
    const uint8_t endpoint = m_endpoints[static_cast<size_t>(pipe)];
    if (((endpoint & LIBUSB_ENDPOINT_DIR_MASK) == LIBUSB_ENDPOINT_IN) != in)
        return result;
    // libusb waits without limit for 0; a caller's 0 means "do not wait" and gets 1 ms.
    const unsigned int timeout = timeoutMs < 0 ? 0u : (timeoutMs == 0 ? 1u : static_cast<unsigned int>(timeoutMs));
    int transferred = 0;
    const int rc = libusb_bulk_transfer(m_handle, endpoint, data, count, &transferred, timeout);
    result.transferred = transferred;
    switch (rc) {
    case LIBUSB_SUCCESS:
        result.status = transferred == count ? UsbTransferStatus::Completed : UsbTransferStatus::Short;
        break;
    case LIBUSB_ERROR_TIMEOUT:
        result.status = UsbTransferStatus::TimedOut;
        break;
    case LIBUSB_ERROR_NO_DEVICE:
        result.status = UsbTransferStatus::NoDevice;
        break;
    default:
        result.status = UsbTransferStatus::Failed;
        break;
    }
    return result;
}

}  // namespace platform
