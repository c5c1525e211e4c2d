#pragma once
// The module information of a module design: socket pin count, scan rows, size in
// LED points, the name in four parts and the two chips. It is what the new-module
// page collects and what the module information section of a module driver file
// holds:
//
//   marker "70ABEE71-F4AB-4c5c-87F8-3C064AB39FE7" (36 bytes, no count)
//   pins, scan rows, width, height          u16 each
//   module name                             u16 byte count + ANSI bytes
//   driver chip, then scan chip             kind, type, polarity (i32 each), name
//
// A section read back must hold values the new-module page accepts (pins 1-40, scan
// rows 1-16, width and height 1-255 with at most 4096 points): anything else is a
// format error, since every later surface and table is sized from these values.

#include "common/design/lib/DesignStream.h"
#include "platform/Archive.h"

#include <array>
#include <cstdint>
#include <string>

namespace tesmara {

struct ChipDescription {
    std::wstring name;
    int32_t type = 0;      // 0 "A", 1 "B"
    int32_t kind = 0;      // 0 driver chip, 1 scan chip
    uint32_t polarity = 0; // bit set of the chip library

    bool operator==(const ChipDescription&) const = default;
};

struct ModuleInfo {
    static constexpr const char* kMarker = "70ABEE71-F4AB-4c5c-87F8-3C064AB39FE7";
    static constexpr int kMaxPins = 40;
    static constexpr int kMaxScans = 16;
    static constexpr int kMaxSide = 255;
    static constexpr int kMaxPoints = 4096;
    static constexpr size_t kMaxNameBytes = 49;

    uint16_t pins = 0;
    uint16_t scans = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    std::array<std::wstring, 4> nameParts;
    ChipDescription driverChip;
    ChipDescription scanChip{L"", 0, 1, 0};
    bool defined = false;

    // The parts one after the other.
    std::wstring Name() const { return nameParts[0] + nameParts[1] + nameParts[2] + nameParts[3]; }
    // Spreads a stored name over the four parts of at most six characters.
    void SetName(const std::wstring& name);

    // Whether the numbers are those the new-module page accepts.
    static bool ValuesAccepted(int pins, int scans, int width, int height);

    // Writes the section; throws the archive's exception when the name does not fit.
    void Write(platform::CArchive& out) const;
    // Reads the section into this record; false (record unchanged) for a wrong
    // marker or values out of range. A file cut short throws the archive's exception.
    bool Read(design::DesignStream& in);
};

}  // namespace tesmara
