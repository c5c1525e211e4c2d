#include "platform/LibUsbTransport.h"

#include "platform/LibUsbConnection.h"

#include <libusb-1.0/libusb.h>

#include <chrono>

namespace platform {

namespace {

bool IsLedCard(libusb_device* device)
{
    libusb_device_descriptor descriptor{};
    // The device descriptor is cached by libusb: reading it sends nothing to the device.
    if (libusb_get_device_descriptor(device, &descriptor) != LIBUSB_SUCCESS)
        return false;
    return descriptor.idVendor == kLedCardVendorId && descriptor.idProduct == kLedCardProductId;
}

}  // namespace

struct LibUsbHotplugTrampoline {
    static int Callback(libusb_context*, libusb_device* device, libusb_hotplug_event event, void* self)
    {
        auto* transport = static_cast<LibUsbTransport*>(self);
        transport->Notify(LibUsbTransport::PathOf(device), event == LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED);
        return 0;  // stay registered
    }
};

LibUsbTransport::LibUsbTransport(int pollIntervalMs) : m_pollIntervalMs(pollIntervalMs)
{
    if (libusb_init(&m_context) != LIBUSB_SUCCESS) {
        m_context = nullptr;
        return;
    }
    m_hotplug = libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG) != 0;
    if (m_hotplug) {
        libusb_hotplug_callback_handle handle = 0;
        const int rc = libusb_hotplug_register_callback(
            m_context,
            static_cast<libusb_hotplug_event>(LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT),
            static_cast<libusb_hotplug_flag>(0), kLedCardVendorId, kLedCardProductId, LIBUSB_HOTPLUG_MATCH_ANY,
            &LibUsbHotplugTrampoline::Callback, this, &handle);
        m_hotplug = rc == LIBUSB_SUCCESS;
        m_callbackHandle = handle;
    }
    if (m_hotplug) {
        m_eventThread = std::thread([this] { RunEvents(); });
    } else {
        for (const std::string& path : Enumerate())
            m_known.insert(path);
        m_eventThread = std::thread([this] { RunPolling(); });
    }
}

LibUsbTransport::~LibUsbTransport()
{
    {
        std::lock_guard<std::mutex> lock(m_stopMutex);
        m_stop = true;
    }
    m_stopSignal.notify_all();
    if (m_context != nullptr && m_hotplug)
        libusb_hotplug_deregister_callback(m_context, m_callbackHandle);  // also wakes the event loop
    if (m_eventThread.joinable())
        m_eventThread.join();
    if (m_context != nullptr)
        libusb_exit(m_context);
}

std::string LibUsbTransport::PathOf(libusb_device* device)
{
    uint8_t ports[8] = {};
    const int depth = libusb_get_port_numbers(device, ports, static_cast<int>(sizeof ports));
    std::string path = "usb:" + std::to_string(libusb_get_bus_number(device));
    for (int i = 0; i < depth; ++i)
        path += (i == 0 ? "-" : ".") + std::to_string(ports[i]);
    if (depth <= 0)
        path += "@" + std::to_string(libusb_get_device_address(device));
    return path;
}

std::vector<std::string> LibUsbTransport::Enumerate()
{
    std::vector<std::string> paths;
    if (m_context == nullptr)
        return paths;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &list);
    for (ssize_t i = 0; i < count; ++i) {
        if (IsLedCard(list[i]))
            paths.push_back(PathOf(list[i]));
    }
    if (list != nullptr)
        libusb_free_device_list(list, 1);
    return paths;
}

std::unique_ptr<IUsbConnection> LibUsbTransport::Open(const std::string& path)
{
    if (m_context == nullptr)
        return nullptr;
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &list);
    libusb_device_handle* handle = nullptr;
    for (ssize_t i = 0; i < count && handle == nullptr; ++i) {
        if (IsLedCard(list[i]) && PathOf(list[i]) == path && libusb_open(list[i], &handle) != LIBUSB_SUCCESS)
            handle = nullptr;
    }
    if (list != nullptr)
        libusb_free_device_list(list, 1);
    if (handle == nullptr)
        return nullptr;
    auto connection = std::make_unique<LibUsbConnection>(handle);
    if (!connection->IsClaimed())
        return nullptr;
    return connection;
}

void LibUsbTransport::SetHotplugListener(IUsbHotplugListener* listener)
{
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    m_listener = listener;
}


void LibUsbTransport::Notify(const std::string& path, bool arrived)
{
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    if (m_listener == nullptr)
        return;
    if (arrived)
        m_listener->OnUsbArrival(path);
    else
        m_listener->OnUsbRemoval(path);
}

void LibUsbTransport::RunEvents()
{
    while (!m_stop) {
        timeval wait{0, 200 * 1000};
        libusb_handle_events_timeout_completed(m_context, &wait, nullptr);
    }
}

void LibUsbTransport::RunPolling()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_stopMutex);
            if (m_stopSignal.wait_for(lock, std::chrono::milliseconds(m_pollIntervalMs), [this] { return m_stop.load(); }))
                return;
        }
        const std::vector<std::string> found = Enumerate();
        const std::set<std::string> now(found.begin(), found.end());
        for (const std::string& path : m_known) {
            if (now.count(path) == 0)
                Notify(path, false);
        }
        for (const std::string& path : now) {
            if (m_known.count(path) == 0)
                Notify(path, true);
        }
        m_known = now;
    }
}

}  // namespace platform
