#pragma once
// What the module layout page designs: the module's cells with their LEDs, the four
// variant LED lists of the cell design, the lamp pictures, the cell picture, the
// walk (groups, rows, exec points) and the pixel decomposition modes; and the
// exec-point section of the module driver file that carries them:
//
//   marker "D4494FB0-8153-45de-9A42-02BE9D74F86B"
//   walk-finished byte; when 1: groups (u16) of rows of 24-byte exec points
//   three decomposition bytes
//   lamps (u16): kind, id (u16), name, u32 byte count + the picture file's bytes
//   the cell picture: one lamp record
//   variant LED lists A-D: u16 count + 29-byte LEDs
//   cells (u16): width, height (u32), variant, column, row (u16), two flags;
//                when the walk is finished also the own-picture flag and the LEDs
//
// A section read back must describe a module of the size the module information
// gives: one cell per point, each column and row once, variants 1-4, colours 0-2
// (4 marks a virtual exec point); anything else is a format error.

#include "common/design/lib/DesignStream.h"
#include "platform/Archive.h"

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tesmara {

struct ExecPoint {
    int16_t column = 0;
    int16_t row = 0;
    int16_t colour = 0;  // 0 red, 1 green, 2 blue, 4 virtual
    uint32_t decomposition = 0;
    uint16_t channel = 0;
    uint16_t reserved = 0;
    uint16_t variant = 0;
    uint16_t positionInRow = 0;
    uint16_t group = 0;
    uint16_t rowValue = 0;
    bool operator==(const ExecPoint&) const = default;
};

struct ExecPointRow {
    uint16_t value = 0;
    std::vector<ExecPoint> points;
    bool operator==(const ExecPointRow&) const = default;
};

struct ExecPointGroup {
    uint16_t pointsPerRow = 0;
    uint16_t index = 0;
    uint16_t pointsPerGroup = 0;
    uint8_t flag = 0;
    std::vector<ExecPointRow> rows;
    bool operator==(const ExecPointGroup&) const = default;
};

struct LampImage {
    uint16_t kind = 0;
    uint16_t id = 0;
    std::wstring name;
    std::string bytes;  // the picture file as read from disk
    bool operator==(const LampImage&) const = default;
};

struct CellLed {
    uint16_t lampWidth = 0, lampHeight = 0;  // 0.1 mm
    uint16_t width = 0, height = 0, indexInCell = 0, colour = 0, x = 0, y = 0;
    uint16_t parallelGroup = 0, dim = 0, lampId = 0;
    uint8_t visible = 1, selected = 0, third = 0;
    uint32_t decompositionTag = 0;
    bool operator==(const CellLed&) const = default;
};

struct LayoutCell {
    uint32_t width = 64, height = 64;
    uint16_t variant = 1;  // 1-4 by the parity of column and row
    uint16_t column = 0, row = 0;
    uint8_t inWorkArea = 0, selected = 0, ownPicture = 0;
    std::vector<CellLed> leds;
    bool operator==(const LayoutCell&) const = default;
};

class ModuleLayoutData {
public:
    static constexpr const char* kMarker = "D4494FB0-8153-45de-9A42-02BE9D74F86B";
    static constexpr uint16_t kNoLamp = 65535;

    // The cells of a module of `columns` x `rows` points, column by column, each
    // with the LEDs of its variant list.
    void BuildCells(uint16_t columns, uint16_t rows);
    // The variant of the cell at (column, row): 1 even/even, 2 odd column,
    // 3 odd row, 4 both odd.
    static uint16_t VariantAt(uint16_t column, uint16_t row) { return 1 + column % 2 + 2 * (row % 2); }

    bool walkFinished = false;
    std::vector<ExecPointGroup> groups;
    std::array<uint8_t, 3> decomposition{};
    std::vector<LampImage> lamps;
    LampImage cellPicture{0, kNoLamp, L"", ""};
    std::array<std::vector<CellLed>, 4> variants;
    std::vector<LayoutCell> cells;

    bool operator==(const ModuleLayoutData&) const = default;

    void Write(platform::CArchive& out) const;
    // The section of a module cut out of this one: `width` x `height` cells from
    // (originColumn, originRow). An exec point whose key (column | row << 16) is in
    // `kept` moves by the origin (a result at or below 0 is written as 0); any other
    // becomes a virtual entry at (0, 0). The cells written are the range's own, each
    // with its flags, variant and LEDs, moved by the origin like the points.
    void WriteRange(platform::CArchive& out, uint16_t originColumn, uint16_t originRow, uint16_t width,
                    uint16_t height, const std::set<uint32_t>& kept) const;
    // Reads the section of a module of `columns` x `rows` points; false for a wrong
    // marker or contents that do not fit the module (the data is then to be dropped).
    bool Read(design::DesignStream& in, uint16_t columns, uint16_t rows);

private:
    // Writes the cells `cellWritten` takes, each moved left and up by the origin.
    void WriteSection(platform::CArchive& out, const std::function<ExecPoint(const ExecPoint&)>& point,
                      const std::function<bool(const LayoutCell&)>& cellWritten, uint16_t originColumn,
                      uint16_t originRow, uint16_t cellCount) const;
};

}  // namespace tesmara
