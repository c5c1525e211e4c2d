#pragma once
// The USB transport on libusb-1.0: finds the LED sending cards by vendor and
// product id, opens and claims them, and moves bulk data on the bulk driver's pipe
// numbers. Arrival and removal come from libusb's hot-plug callbacks where the
// platform supports them, else from a periodic enumeration; both run on one event
// thread that the destructor stops and joins.

#include "platform/UsbTransport.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

struct libusb_context;
struct libusb_device;

namespace platform {

struct LibUsbHotplugTrampoline;

class LibUsbTransport final : public IUsbTransport {
public:
    // pollIntervalMs: the enumeration period when hot-plug is not supported.
    explicit LibUsbTransport(int pollIntervalMs = 1000);
    ~LibUsbTransport() override;
    LibUsbTransport(const LibUsbTransport&) = delete;
    LibUsbTransport& operator=(const LibUsbTransport&) = delete;

    // False when libusb could not be initialised; every call then finds nothing.
    bool IsAvailable() const { return m_context != nullptr; }

    std::vector<std::string> Enumerate() override;
    std::unique_ptr<IUsbConnection> Open(const std::string& path) override;
    void SetHotplugListener(IUsbHotplugListener* listener) override;

    // "usb:<bus>-<port>.<port>..." of a device (its place on the bus).
    static std::string PathOf(libusb_device* device);

private:
    friend struct LibUsbHotplugTrampoline;
    void RunEvents();
    void RunPolling();
    void Notify(const std::string& path, bool arrived);

    libusb_context* m_context = nullptr;
    bool m_hotplug = false;
    int m_callbackHandle = 0;
    int m_pollIntervalMs;
    std::atomic<bool> m_stop{false};
    std::mutex m_stopMutex;
    std::condition_variable m_stopSignal;
    std::mutex m_listenerMutex;
    IUsbHotplugListener* m_listener = nullptr;
    std::set<std::string> m_known;  // polling mode: the cards seen at the last look
    std::thread m_eventThread;
};

}  // namespace platform
