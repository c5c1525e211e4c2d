#pragma once
// The simulated sending card a program is started with in place of the USB cards
// (the launcher's --simulated-card): one card of the current model with receiving
// cards behind both of its ports, so the whole controller path can be tried
// without hardware.

#include "common/usb/sim/SimulatedUsbBus.h"

#include <memory>

namespace sim {

inline constexpr int kStandInCardsPort0 = 4;
inline constexpr int kStandInCardsPort1 = 3;

std::shared_ptr<SimulatedUsbBus> MakeStandInBus();

}  // namespace sim
