#pragma once
// What the physical-screen property grid shows of a controller after a driver
// load or switch: taken from the management dialog's records under the device
// lock, then given to the grid on the grid's thread, in the grid's order: screen
// name, device id, refresh rate, resolution, the port entries (one per logic
// screen of each port, or none without a loaded screen), the screen count, and
// last the offsets.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ControlDialogModel;
class PhysicsScreenPropertyModel;

struct PhysicsScreenPropertyFill {
    struct PortScreen {
        uint16_t port = 0;
        bool master = false;
        int32_t number = 0;  // counted from 1 on each port
        uint16_t modules = 0;
        uint16_t boxes = 0;
        std::wstring name;
    };

    std::wstring screenName;
    std::array<uint8_t, 8> deviceId{};
    uint16_t refreshRate = 0;  // hundredths of a hertz
    uint16_t width = 0;
    uint16_t height = 0;
    bool screenLoaded = false;
    std::vector<PortScreen> screens;
    // P0 X, P0 Y, row, P1 X, P1 Y.
    std::array<int16_t, 5> offsets{};

    static PhysicsScreenPropertyFill Take(ControlDialogModel& dialog);
    void ApplyTo(PhysicsScreenPropertyModel& grid) const;
};
