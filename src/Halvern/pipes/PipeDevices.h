#pragma once
// What the pipe commands act on: the attached controllers, each with the
// operations the commands reach, and the panel's brightness and screen-switch
// settings. The device list hands out a copy; the commands run on the copy after
// the list's lock has been released, so no lock is held while a controller works
// or while the reply is written.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using DeviceKey = std::array<uint8_t, 8>;

class IPipeDevice {
public:
    virtual ~IPipeDevice() = default;
    virtual DeviceKey Key() const = 0;
    // Loads the driver file (`load`) or manages the card without one; true when the
    // controller runs in that mode afterwards.
    virtual bool SwitchDriver(const std::wstring& path, bool load) = 0;
    // Cards on port 0 and port 1; none when the controller cannot be asked.
    virtual std::optional<std::array<uint16_t, 2>> CountReceiverCards() = 0;
    // Connected boxes with a fault; none when they cannot be counted.
    virtual std::optional<uint32_t> CountFaultyBoxes() = 0;
    // Sends the driver file's data to the cards; true when every write succeeded.
    virtual bool SendDriverFile(const std::wstring& path) = 0;
    virtual bool SetBrightness(const std::array<uint16_t, 3>& codes) = 0;
    virtual bool ApplyAutoPower(uint32_t command) = 0;
    // Row, port 0 X and Y, port 1 X and Y.
    virtual bool SetOffsets(const std::array<int16_t, 5>& offsets) = 0;
    virtual std::wstring DriverText() const = 0;
    virtual int LinkState() const = 0;
    virtual bool SetAllBoxesDisplayFlag(uint32_t value) = 0;
    // The serial-number list of the main (true) or secondary port entries.
    virtual bool ImportBoxSerialNumbers(bool main, const std::wstring& path) = 0;
    virtual bool SetDisconnectLine(uint8_t value) = 0;
};

using PipeDevicePtr = std::shared_ptr<IPipeDevice>;

class IPipeDeviceList {
public:
    virtual ~IPipeDeviceList() = default;
    // The attached controllers in list order, copied under the list's lock.
    virtual std::vector<PipeDevicePtr> Snapshot() = 0;
    // The controller the status pipe last reported (the panel's current device).
    virtual void SetCurrentDevice(const PipeDevicePtr& device) = 0;
};

// The panel's settings the commands 51-56 change.
class IPipePanelSettings {
public:
    virtual ~IPipePanelSettings() = default;
    virtual bool FixedBrightness() const = 0;
    virtual void SetFixedBrightness(bool on, const std::array<uint16_t, 3>* codes) = 0;
    virtual void SetTimedBrightness(bool on) = 0;
    virtual void SetAutoSwitchScreen(bool on) = 0;
};
