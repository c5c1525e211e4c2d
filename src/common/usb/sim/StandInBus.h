#pragma once
// The simulated sending card a program is started with in place of the USB cards
// (the launcher's --simulated-card): one card of the device type asked for (1 to 3,
// the model of that type) with receiving cards behind both of its ports, so the
// whole controller path can be tried without hardware.

#include "common/usb/sim/SimulatedUsbBus.h"

#include <memory>

namespace sim {

inline constexpr int kStandInCardsPort0 = 4;
inline constexpr int kStandInCardsPort1 = 3;

std::shared_ptr<SimulatedUsbBus> MakeStandInBus(int deviceType = 1);

}  // namespace sim
