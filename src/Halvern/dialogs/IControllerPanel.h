#pragma once
// What the settings page, the detection options and the sender query ask of the
// panel that holds every connected controller. Each call takes the panel's own
// locks; none is called with a controller's device lock held.

#include "Halvern/startup/SenderSettingsRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class IControllerPanel {
public:
    using DeviceId = std::array<uint8_t, 8>;
    struct ConnectedController {
        DeviceId id{};
        bool running = false;  // its dialog exists and its link runs
    };

    virtual ~IControllerPanel() = default;
    // False once the panel's window has gone.
    virtual bool IsOpen() const = 0;
    virtual std::vector<ConnectedController> ConnectedControllers() = 0;
    // Switches every connected controller with the id to the driver file (load) or
    // to managing it without one.
    virtual void SwitchDriverForDevice(const DeviceId& id, const std::wstring& path, bool load) = 0;
    virtual void SetDetectionOptionsAll(int standbyPicture, int multiFunctionCard, int correctionData) = 0;
    // One record per connected controller; false, with nothing added, when none is.
    virtual bool QuerySenderSettingsAll(std::vector<SenderSettingsRecord>& records) = 0;
};
