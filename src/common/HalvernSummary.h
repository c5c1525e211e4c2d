#pragma once
// The summary record the controller plug-in fills for its notification 4117, for
// the plug-in and the programs that ask for it. 556 bytes, zero-filled first, all
// numbers little-endian.

#include <cstddef>

namespace halvernsummary {

inline constexpr int kNotification = 4117;
inline constexpr size_t kSize = 556;

inline constexpr size_t kStatusAt = 0;      // u16: 200 when filled
inline constexpr size_t kLinkedAt = 2;      // u16: connected boxes of every controller
inline constexpr size_t kEntriesAt = 4;     // one entry per controller
inline constexpr size_t kEntrySize = 32;
inline constexpr size_t kMaxEntries = 16;
inline constexpr size_t kListedAt = 516;    // byte: 1 when a controller is listed
inline constexpr size_t kCountAt = 518;     // u16: controllers listed
inline constexpr size_t kTotalsAt = 520;    // u16 each: connected, unconnected, faulty boxes
inline constexpr size_t kVideoAt = 526;     // u16 each, first controller: refresh (Hz), width, height
inline constexpr size_t kFixedLumAt = 536;  // u16 each: fixed brightness red, green, blue
inline constexpr size_t kFlagsAt = 544;     // u32 each: fixed, timed brightness, automatic screen switch

// Within an entry.
inline constexpr size_t kKeyAt = 0;            // the 8-byte device key
inline constexpr size_t kCountedAt = 8;        // byte: 1 when the boxes could be counted
inline constexpr size_t kRunModeAt = 9;        // byte: 1 run mode, 0 scan mode
inline constexpr size_t kBoxesAt = 10;         // u16 each: connected, unconnected, faulty
inline constexpr size_t kBrightnessAt = 16;    // u16 each: the three codes, 0xFFFF when the boxes differ
inline constexpr size_t kBreakLineAt = 22;     // u16: the disconnect-line mode
inline constexpr size_t kResolutionAt = 24;    // u16 each: width, height
inline constexpr size_t kRefreshAt = 28;       // u32: refresh rate in whole hertz

}  // namespace halvernsummary
