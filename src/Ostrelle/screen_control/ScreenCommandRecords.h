#pragma once
// The command-pipe requests of the screen-control dialogs, one 1024-byte block
// each (layouts in common/HalvernPipe.h), and the reply codes that belong to them.
// Every byte a request does not set is zero. A path that does not fit its field
// (terminator included) gives no request at all: a cut path would name another
// file.

#include "Ostrelle/controller_manager/ControllerPipeRecords.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ostrelle {

inline constexpr uint32_t kReplyOffsets = 34;
inline constexpr uint32_t kReplyDriverAssociation = 38;
inline constexpr uint32_t kReplyBoxCorrection = 48;
inline constexpr uint32_t kReplyBreakLine = 50;

using BrightnessCodes = std::array<uint16_t, 3>;  // red, green, blue, 0-128

// The five offsets of one controller as the frame's status record keeps them.
struct ScreenOffsets {
    uint16_t p0x = 0, p0y = 0, p1x = 0, p1y = 0, row = 0;
    friend bool operator==(const ScreenOffsets&, const ScreenOffsets&) = default;
};
// From a status entry (bytes 16-25: P0 X, P0 Y, P1 X, P1 Y, row).
ScreenOffsets OffsetsOf(const DeviceStatusEntry& entry);

// 23: all-devices byte at 4, key 5-12 (zero with `all`), codes at 14, 16, 18.
PipeBlock EncodeSetBrightness(bool all, const DeviceId& id, const BrightnessCodes& codes);
// 33: key 4-11, P0 X, P0 Y, P1 X, P1 Y, row at 12-21, all-devices byte 22 (0: this
// controller only).
PipeBlock EncodeSetOffsets(const DeviceId& id, const ScreenOffsets& offsets);
// 25: key 4-11, switch u32 12 (0 off, 1 on, 2 power off, 3 power on), all u32 16.
PipeBlock EncodeScreenPower(const DeviceId& id, uint32_t value, bool all);
// 37: key 4-11, the path in the system code page 12-531 zero-terminated, flag 532.
std::optional<PipeBlock> EncodeDriverAssociation(const DeviceId& id, const std::string& ansiPath, bool on);
// 41: key 4-11, switch u32 12, all u32 16 (0), then per port a valid word and a
// 260-byte path (20/24 and 284/288). A port whose path is empty or does not fit
// goes as not valid with an empty field.
PipeBlock EncodeBoxCorrection(const DeviceId& id, bool on, const std::string& ansiPort0, const std::string& ansiPort1);
// 49: all-devices byte 4 (0), key 5-12, mode byte 13 (0, 16, 32 or 48).
PipeBlock EncodeBreakLineMode(const DeviceId& id, uint8_t mode);
// 51 with the codes (on) or 52 with the same codes (off).
PipeBlock EncodeFixedBrightness(bool on, const BrightnessCodes& codes);
// 53 (on) or 54 (off).
PipeBlock EncodeTimedBrightness(bool on);

}  // namespace ostrelle
