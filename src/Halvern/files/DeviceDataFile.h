#pragma once
// The device data file of a controller: what the user set for the boxes of the
// loaded screen (their parameter images) and the screen's automatic-brightness
// rows, with the screen offsets. Little-endian archive bytes; the fields present
// depend on the program version written at the head of the file:
//
//   "none" | name[64] | major minor build (u32) | P0X P0Y (u16)
//   | row offset (u16, version >= 1.4.14) | P1X P1Y (u16, version >= 1.6.1)
//   | box count (u32) | box entries | (major >= 1) enable (u32), rows (u16 + rows)
//
// A box entry holds the fields of ReceiverParameterBlock in block order (the
// number text second, after the 64-byte name; one of the two bytes behind value 7
// is not stored; the 2048-byte table and its value only when the has-table flag
// is set; the last 22 bytes only when major >= 1).

#include "Halvern/carddata/ReceiverParameterBlock.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ProgramVersion {
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t build = 0;

    bool AtLeast(uint32_t ma, uint32_t mi, uint32_t bu) const
    {
        return major > ma || (major == ma && (minor > mi || (minor == mi && build >= bu)));
    }
    bool HasRowOffset() const { return AtLeast(1, 4, 14); }
    bool HasPortOneOffsets() const { return AtLeast(1, 6, 1); }
    bool HasTail() const { return major >= 1; }
};

// One automatic-brightness row in its stored form (272 bytes: the description in
// the ANSI code page in 260 bytes, then value1 to value4): value1 the display
// brightness in per cent, value2 the delay count (signed), value3 and value4 the
// lowest and highest ambient light in lux.
struct AutoBrightnessRow {
    static constexpr size_t kTextBytes = 260;
    static constexpr size_t kStoredSize = 272;
    std::wstring text;
    uint16_t value1 = 0;
    uint16_t value2 = 0;
    uint32_t value3 = 0;
    uint32_t value4 = 0;

    bool operator==(const AutoBrightnessRow&) const = default;
};

struct DeviceDataContent {
    std::array<char, 64> screenName{};
    int16_t offsetP0X = 0;
    int16_t offsetP0Y = 0;
    int16_t offsetRow = 0;
    int16_t offsetP1X = 0;
    int16_t offsetP1Y = 0;
    std::vector<ReceiverParameterBlock> boxes;
    uint32_t autoBrightnessEnable = 0;
    std::vector<AutoBrightnessRow> autoBrightnessRows;
};

namespace platform {
class CArchive;
}
// The 272-byte stored row (the device data file and the ".ea" profile file share it).
void StoreAutoBrightnessRow(platform::CArchive& ar, const AutoBrightnessRow& row);
AutoBrightnessRow LoadAutoBrightnessRow(platform::CArchive& ar);

class DeviceDataFile {
public:
    enum class ReadResult { Read, NameMismatch, Damaged };

    // The file's bytes as a writer of `version` lays them out.
    static std::string Store(const DeviceDataContent& content, const ProgramVersion& version);

    // Reads `bytes` into `content`. The offsets are changed only where the file's
    // version carries them; the boxes and rows read before a damage stay in
    // `content`. A file of another screen (name differs from `expectedName`) is not
    // taken: nothing is changed.
    static ReadResult Load(const std::string& bytes, const std::array<char, 64>& expectedName,
                           DeviceDataContent& content, ProgramVersion* fileVersion = nullptr);
};
