#pragma once
// The launchers (Startup for the player, Dravenholt for the controller manager,
// Pellick for the design tool) start the host of their own program folder with
// their command line. The host replaces the launcher's process, so the running
// application keeps the launcher's process id.

#include "host/GatePassword.h"

#include <span>

namespace host {

// Does not return on success; returns 1 after reporting the reason otherwise
// (stderr, and a message box when a display is present). With --help it prints
// the options and returns 0 without starting the host. With --set-password GATE
// it sets the password of one of `gates` (host/GatePassword.h) and returns its
// exit code without starting the host.
// `playsSolutions`: the application opens solution files (--solution).
int RunContainerOfThisFolder(int argc, char** argv, std::span<const SettingsGate> gates = {},
                             bool playsSolutions = false);

}  // namespace host
