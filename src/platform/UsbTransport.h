#pragma once
// The seam between the USB device access of the controller and the bus: the LED
// sending cards (vendor 0x0471, product 0x2378) are found, opened and spoken to
// through this interface only. Production uses LibUsbTransport; the tests plug the
// simulated sending card in at the same place.
//
// A card is named by a path text that stays the same while it stays plugged into
// the same USB port. Pipes are the bulk driver's pipe numbers of the card
// (0 status in, 1 command out, 2 data in, 3 data out), not USB endpoint addresses.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

constexpr uint16_t kLedCardVendorId = 0x0471;
constexpr uint16_t kLedCardProductId = 0x2378;
constexpr int kUsbDefaultTimeoutMs = 2000;
// A time-out of this value waits without limit.
constexpr int kUsbWaitForever = -1;

enum class UsbTransferStatus {
    Completed,  // the whole count moved
    Short,      // the transfer ended with fewer bytes than asked
    TimedOut,   // the time-out passed (bytes may have moved before)
    NoDevice,   // the card is gone
    Failed,     // any other error (pipe not present, stall, I/O error)
};

struct UsbTransferResult {
    UsbTransferStatus status = UsbTransferStatus::Failed;
    int transferred = 0;
};

// One opened card. Closing is the destructor. Each call blocks for at most its
// time-out; calls on one connection are serialised by the caller.
class IUsbConnection {
public:
    virtual ~IUsbConnection() = default;
    // True when the card has this pipe.
    virtual bool HasPipe(int pipe) const = 0;
    virtual UsbTransferResult Write(int pipe, const uint8_t* data, int count, int timeoutMs) = 0;
    virtual UsbTransferResult Read(int pipe, uint8_t* data, int count, int timeoutMs) = 0;
};

// Told when a card comes or goes. Called on the transport's event thread: keep it
// short and never call back into the transport from it.
class IUsbHotplugListener {
public:
    virtual void OnUsbArrival(const std::string& path) = 0;
    virtual void OnUsbRemoval(const std::string& path) = 0;

protected:
    ~IUsbHotplugListener() = default;
};

class IUsbTransport {
public:
    virtual ~IUsbTransport() = default;
    // Paths of the LED sending cards present now, in bus order. Other USB devices
    // are never opened nor sent anything.
    virtual std::vector<std::string> Enumerate() = 0;
    // Opens (and claims) a card; null when it cannot be opened.
    virtual std::unique_ptr<IUsbConnection> Open(const std::string& path) = 0;
    // One listener at a time; null removes it. The listener must outlive its
    // registration.
    virtual void SetHotplugListener(IUsbHotplugListener* listener) = 0;
};

}  // namespace platform
