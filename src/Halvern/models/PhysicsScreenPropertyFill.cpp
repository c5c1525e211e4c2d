/*
 * Copies what the property panel needs out of the dialog and the link core into a plain value, and
 * later plays that value into the panel. Take does its reading under one lock, held until it
 * returns, because it walks the core's screen and box records by reference. ApplyTo takes no lock
 * and touches only the copy and the grid. The load flag decides whether port entries are passed
 * on.
 */
#include "Halvern/models/PhysicsScreenPropertyFill.h"

#include "Halvern/models/ControlDialogModel.h"
#include "Halvern/models/PhysicsScreenPropertyModel.h"
#include "common/SupportHelpers.h"

#include <mutex>

PhysicsScreenPropertyFill PhysicsScreenPropertyFill::Take(ControlDialogModel& dialog)
{
    MCBLinkCore& core = dialog.Core();
    std::lock_guard<std::recursive_mutex> lock(core.DeviceLock());
    PhysicsScreenPropertyFill fill;
    fill.screenName = AnsiToWide(dialog.ScreenName().data());
    fill.deviceId = dialog.DeviceKey();
    fill.refreshRate = static_cast<uint16_t>(core.RefreshRate());
    fill.width = static_cast<uint16_t>(core.ScreenWidth());
    fill.height = static_cast<uint16_t>(core.ScreenHeight());
    const ControlDialogState& state = core.DialogState();
    fill.offsets = {state.offsetP0X, state.offsetP0Y, state.offsetRow, state.offsetP1X, state.offsetP1Y};
    fill.screenLoaded = dialog.LinkState() == 1 && dialog.DriverLoaded();
    if (!fill.screenLoaded)
        return fill;
    // One running number per port. Later groups share port 1, so groups of 2, 1 and 3 screens give
    // 1 and 2 on port 0, and 1 to 4 on port 1.
    std::array<int32_t, 2> numbers{};
    const std::vector<LogicScreenGroup>& groups = core.LogicScreenGroups();
    for (size_t g = 0; g < groups.size(); ++g) {
        // The first line board is port 0, every further one port 1, as the box grid lists them.
        const uint16_t port = g == 0 ? 0 : 1;
        for (const std::unique_ptr<LogicScreenRecord>& screen : groups[g].screens) {
            PortScreen entry;
            entry.port = port;
            entry.master = groups[g].head[4] != 0;
            entry.number = ++numbers[port];
            entry.name = screen->name;
            size_t modules = 0;
            for (const LogicScreenBoxRecord& box : screen->boxes)
                modules += box.items.size();
            entry.boxes = static_cast<uint16_t>(screen->boxes.size());
            entry.modules = static_cast<uint16_t>(modules);
            fill.screens.push_back(std::move(entry));
        }
    }
    return fill;
}

void PhysicsScreenPropertyFill::ApplyTo(PhysicsScreenPropertyModel& grid) const
{
    grid.SetScreenName(screenName.c_str());
    grid.SetDeviceId(deviceId.data());
    grid.SetRefreshRate(refreshRate);
    grid.SetResolution(width, height);
    // AddPortBoxItem adds to the groups it finds, so the old ones must go first or their totals
    // would be counted again.
    grid.ClearPortBoxItems();
    if (screenLoaded) {
        for (const PortScreen& screen : screens)
            grid.AddPortBoxItem(screen.port, screen.master, screen.number, screen.modules, screen.boxes, screen.name);
        // Comes after the last entry, as it sums the groups and rebuilds the port choices from
        // them.
        grid.ResetPortBoxItems(1);
        grid.SetScreenCount(static_cast<uint16_t>(screens.size()));
    } else {
        grid.ResetPortBoxItems(0);
    }
    grid.SetOffsets(offsets[0], offsets[1], offsets[2], offsets[3], offsets[4]);
}
