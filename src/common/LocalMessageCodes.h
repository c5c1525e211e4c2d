#pragma once
// The codes of the local messages the applications send each other
// (platform/LocalIpc.h); each goes to one application's endpoint.

#include <cstdint>

namespace localmessage {

// Player -> controller manager, no data: the player closes.
inline constexpr uint32_t kPlayerClosing = 39;
// Player -> design tool, no data: open the advanced settings.
inline constexpr uint32_t kAdvancedSettings = 40;
// Design tool -> controller manager, 12 bytes: light one point of a module for the
// walk (layout in Tesmara/layout/WalkPointCommand.h), or the intelligent-setting
// wizard's test pattern (Tesmara/wizard/TestPatternCommand.h). The controller
// manager answers it (platform::RequestLocalAnswer) with 200 when the selected
// controller took the command, 100 otherwise.
inline constexpr uint32_t kWalkPoint = 10;

}  // namespace localmessage
