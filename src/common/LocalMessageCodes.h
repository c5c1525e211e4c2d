#pragma once
// The codes of the local messages the applications send each other
// (platform/LocalIpc.h); each goes to one application's endpoint.

#include <cstdint>

namespace localmessage {

// Player -> controller manager, no data: the player closes.
inline constexpr uint32_t kPlayerClosing = 39;
// Player -> design tool, no data: open the advanced settings.
inline constexpr uint32_t kAdvancedSettings = 40;
// Design tool -> controller manager, 12 bytes: a command to a controller, its kind
// (32-bit) then two words: 20 light one point of a module for the walk (layout in
// Tesmara/layout/WalkPointCommand.h); 9, 19 and 17 the link check, test pattern and
// its end of the intelligent-setting wizard (Tesmara/wizard/TestPatternCommand.h)
// and of the box settings page's layout test (Caltrin/send/LayoutTestSession.h). The
// controller manager answers it (platform::RequestLocalAnswer) with 200 when the
// controller took the command, 100 otherwise.
inline constexpr uint32_t kWalkPoint = 10;
inline constexpr uint32_t kDeviceCommand = kWalkPoint;

}  // namespace localmessage
