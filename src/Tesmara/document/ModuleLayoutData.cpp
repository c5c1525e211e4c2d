/*
 * Moves the LED layout (the walk, the lamps, the variants and the cells) through the exec-point
 * section, whole or as a cut. Write and WriteRange share WriteSection and differ in the functions
 * they pass: one rewrites each walk point, the other chooses the cells. Read takes the fields in
 * the same order and rebuilds what an unfinished walk leaves out. The walkFinished flag decides on
 * both sides whether groups and per-cell LEDs are present, so the two sides must change together.
 */
#include "Tesmara/document/ModuleLayoutData.h"

#include "Tesmara/document/FormatError.h"
#include "common/design/lib/RecordReads.h"

#include <algorithm>
#include <vector>

namespace tesmara {
namespace {

// Stored sizes of one item, which the reader hands to the stream along with a count. A point is
// three 2-byte values, one 4-byte value and seven more 2-byte values: 6 + 4 + 14 = 24. For lamps
// and cells this is the least an item takes: a lamp adds its name and picture bytes, and a cell of
// a finished walk adds its own LEDs.
constexpr uint32_t kExecPointBytes = 24;
constexpr uint32_t kGroupHeaderBytes = 9;
constexpr uint32_t kLedBytes = 29;
constexpr uint32_t kLampBytes = 10;
constexpr uint32_t kCellBytes = 16;

void WriteLed(platform::CArchive& out, const CellLed& led)
{
    out << led.lampWidth << led.lampHeight << led.width << led.height << led.indexInCell << led.colour << led.x
        << led.y << led.parallelGroup << led.dim << led.lampId << led.visible << led.selected << led.third
        << led.decompositionTag;
}

// Takes the fields in the order of WriteLed: eleven 2-byte values, three single bytes and one
// 4-byte value, together the 29 bytes of kLedBytes.
CellLed ReadLed(design::DesignStream& in)
{
    CellLed led;
    led.lampWidth = in.U16();
    led.lampHeight = in.U16();
    led.width = in.U16();
    led.height = in.U16();
    led.indexInCell = in.U16();
    led.colour = in.U16();
    led.x = in.U16();
    led.y = in.U16();
    led.parallelGroup = in.U16();
    led.dim = in.U16();
    led.lampId = in.U16();
    led.visible = in.U8();
    led.selected = in.U8();
    led.third = in.U8();
    led.decompositionTag = in.U32();
    // The colour is unsigned, so one test covers the range 0 to 2. Unlike a walk point, an LED
    // cannot have colour 4.
    if (led.colour > 2)
        throw FormatError("LED colour");
    return led;
}

std::vector<CellLed> ReadLeds(design::DesignStream& in) { return in.List<CellLed>(kLedBytes, [&in] { return ReadLed(in); }); }

void WriteLeds(platform::CArchive& out, const std::vector<CellLed>& leds)
{
    out << static_cast<uint16_t>(leds.size());
    for (const CellLed& led : leds)
        WriteLed(out, led);
}

void WriteLamp(platform::CArchive& out, const LampImage& lamp)
{
    out << lamp.kind << lamp.id;
    out.WriteString(lamp.name);
    out << static_cast<uint32_t>(lamp.bytes.size());
    out.WriteBytes(lamp.bytes);
}

LampImage ReadLamp(design::DesignStream& in)
{
    LampImage lamp;
    lamp.kind = in.U16();
    lamp.id = in.U16();
    lamp.name = in.Text();
    const uint32_t length = in.U32();
    // The length comes from the file, so it is compared with what is left before that many bytes
    // are read.
    if (length > in.Remaining())
        design::FailTruncated("a picture of " + std::to_string(length) + " bytes");
    lamp.bytes = in.Archive().ReadBytes(length);
    return lamp;
}

void WritePoint(platform::CArchive& out, const ExecPoint& p)
{
    // The position in the row is written twice; ReadPoint keeps the first and skips the second,
    // which must stay for the size to remain 24 bytes.
    out << p.column << p.row << p.colour << p.decomposition << p.channel << p.reserved << p.variant << p.positionInRow
        << p.group << p.rowValue << p.positionInRow;
}

ExecPoint ReadPoint(design::DesignStream& in)
{
    ExecPoint p;
    p.column = in.I16();
    p.row = in.I16();
    p.colour = in.I16();
    p.decomposition = in.U32();
    p.channel = in.U16();
    p.reserved = in.U16();
    p.variant = in.U16();
    p.positionInRow = in.U16();
    p.group = in.U16();
    p.rowValue = in.U16();
    in.U16();  // the position in the row once more
    // Accepts 0, 1, 2 and 4; the last marks a virtual point, as WriteRange writes it for points
    // outside the cut. A value of 3 or below 0 is refused.
    if (p.colour < 0 || (p.colour > 2 && p.colour != 4))
        throw FormatError("exec point colour");
    return p;
}

}  // namespace

// Fills the cells column by column: with 3 rows, the cell at column 1, row 0 has index 1 * 3 + 0 =
// 3. Earlier cells are dropped, with any changes made to their LEDs.
void ModuleLayoutData::BuildCells(uint16_t columns, uint16_t rows)
{
    cells.clear();
    cells.reserve(size_t{columns} * rows);
    for (uint16_t column = 0; column < columns; ++column)
        for (uint16_t row = 0; row < rows; ++row) {
            LayoutCell cell;
            cell.column = column;
            cell.row = row;
            cell.variant = VariantAt(column, row);
            // Variants count from 1 and the lists from 0. The cell gets its own copy, so a later
            // change to the variant does not reach it until the cells are built again.
            cell.leds = variants[cell.variant - 1];
            cells.push_back(std::move(cell));
        }
}

void ModuleLayoutData::Write(platform::CArchive& out) const
{
    // A whole module is the plain case: points unchanged, every cell written, origin 0, 0.
    WriteSection(
        out, [](const ExecPoint& p) { return p; }, [](const LayoutCell&) { return true; }, 0, 0,
        static_cast<uint16_t>(cells.size()));
}

void ModuleLayoutData::WriteRange(platform::CArchive& out, uint16_t originColumn, uint16_t originRow, uint16_t width,
                                  uint16_t height, const std::set<uint32_t>& kept) const
{
    auto point = [&](const ExecPoint& p) {
        ExecPoint written = p;
        // Column 3 in row 2 gives 2 * 65536 + 3 = 131075. The cast to uint16_t comes first because
        // a negative column widened directly would also fill the row's half of the key.
        const uint32_t key = uint32_t(uint16_t(p.column)) | uint32_t(uint16_t(p.row)) << 16;
        if (!kept.count(key)) {
            // A point that is not kept is turned into a virtual one and not removed, because each
            // row must still hold its group's number of points. Its group, row value and position
            // in the row stay.
            written.column = written.row = 0;
            written.colour = 4;
            written.decomposition = 0;
            written.channel = written.reserved = written.variant = 0;
        } else {
            const int16_t column = static_cast<int16_t>(p.column - originColumn);
            const int16_t row = static_cast<int16_t>(p.row - originRow);
            // Positions become relative to the cut: column 12 with origin 10 is written as 2. A
            // kept point left of or above the origin is held at 0.
            written.column = column > 0 ? column : 0;
            written.row = row > 0 ? row : 0;
        }
        return written;
    };
    auto inRange = [&](const LayoutCell& c) {
        // The origin is compared first, so the differences are never negative. An origin of 10 and
        // a width of 16 take columns 10 to 25.
        return c.column >= originColumn && c.row >= originRow && c.column - originColumn < width &&
               c.row - originRow < height;
    };
    // The file announces width x height cells: a range the module cannot fill would
    // give a section no reader can take.
    if (uint32_t(std::count_if(cells.begin(), cells.end(), inRange)) != uint32_t{width} * height)
        throw FormatError("a range larger than the module");
    WriteSection(out, point, inRange, originColumn, originRow, static_cast<uint16_t>(uint32_t{width} * height));
}

// cellCount is written before the cells, so it must equal the number of cells that cellWritten
// accepts. The walk is written in full even for a cut; only its points go through the point
// function.
void ModuleLayoutData::WriteSection(platform::CArchive& out, const std::function<ExecPoint(const ExecPoint&)>& point,
                                    const std::function<bool(const LayoutCell&)>& cellWritten,
                                    uint16_t originColumn, uint16_t originRow, uint16_t cellCount) const
{
    out.WriteBytes(kMarker);
    out << static_cast<uint8_t>(walkFinished ? 1 : 0);
    if (walkFinished) {
        out << static_cast<uint16_t>(groups.size());
        for (const ExecPointGroup& group : groups) {
            out << group.pointsPerRow << group.index << group.pointsPerGroup << static_cast<uint16_t>(group.rows.size())
                << group.flag;
            for (const ExecPointRow& row : group.rows) {
                // Every row of a group holds exactly its points per row: the reader
                // takes that many whatever the row held.
                if (row.points.size() != group.pointsPerRow)
                    throw FormatError("a walk row whose length is not its group's");
                out << row.value;
                for (const ExecPoint& p : row.points)
                    WritePoint(out, point(p));
            }
        }
    }
    out.WriteBytes(decomposition.data(), decomposition.size());
    out << static_cast<uint16_t>(lamps.size());
    for (const LampImage& lamp : lamps)
        WriteLamp(out, lamp);
    // The cell picture is written even when it is empty, since the reader always expects one lamp
    // record after the list.
    WriteLamp(out, cellPicture);
    for (const auto& list : variants)
        WriteLeds(out, list);
    out << cellCount;
    for (const LayoutCell& cell : cells) {
        if (!cellWritten(cell))
            continue;
        out << cell.width << cell.height << cell.variant << static_cast<uint16_t>(cell.column - originColumn)
            << static_cast<uint16_t>(cell.row - originRow) << cell.inWorkArea << cell.selected;
        // An unfinished walk stores no LEDs for its cells; Read takes them from the variant lists
        // written above.
        if (walkFinished) {
            out << uint8_t{0};  // own picture: every cell is drawn from its variant again after a save
            WriteLeds(out, cell.leds);
        }
    }
}

// False means a wrong marker or cells that do not fit the module; broken lengths and colours
// throw. Either way this object keeps its old contents, because the section is read into a local
// one.
bool ModuleLayoutData::Read(design::DesignStream& in, uint16_t columns, uint16_t rows)
{
    if (!in.Marker(kMarker))
        return false;
    ModuleLayoutData read;
    read.walkFinished = in.U8() != 0;
    if (read.walkFinished) {
        const uint16_t groupCount = in.Count(kGroupHeaderBytes);
        read.groups.reserve(groupCount);
        for (uint16_t g = 0; g < groupCount; ++g) {
            ExecPointGroup group;
            group.pointsPerRow = in.U16();
            group.index = in.U16();
            group.pointsPerGroup = in.U16();
            const uint16_t rowCount = in.U16();
            group.flag = in.U8();
            // One row takes 2 bytes for its value plus its points: with 8 points that is 2 + 8 *
            // 24 = 194. The row count is handed over with that size before space is reserved for
            // the rows.
            in.RequireItems(rowCount, 2 + uint64_t{group.pointsPerRow} * kExecPointBytes);
            group.rows.reserve(rowCount);
            for (uint16_t r = 0; r < rowCount; ++r) {
                ExecPointRow row;
                row.value = in.U16();
                row.points.reserve(group.pointsPerRow);
                for (uint16_t p = 0; p < group.pointsPerRow; ++p)
                    row.points.push_back(ReadPoint(in));
                group.rows.push_back(std::move(row));
            }
            read.groups.push_back(std::move(group));
        }
    }
    // The modes carry no count in the file, so their number is fixed by the array on both sides.
    for (uint8_t& mode : read.decomposition)
        mode = in.U8();
    read.lamps = in.List<LampImage>(kLampBytes, [&in] { return ReadLamp(in); });
    read.cellPicture = ReadLamp(in);
    for (auto& list : read.variants)
        list = ReadLeds(in);
    const uint16_t cellCount = in.Count(kCellBytes);
    // The product is computed in 32 bits, so a large size cannot wrap round and match a small
    // count by chance.
    if (cellCount != uint32_t{columns} * rows)
        return false;
    // The count is right, each position lies inside the module and none may come twice, so
    // together the cells cover the module exactly once.
    std::vector<bool> seen(cellCount, false);
    read.cells.reserve(cellCount);
    for (uint16_t i = 0; i < cellCount; ++i) {
        LayoutCell cell;
        cell.width = in.U32();
        cell.height = in.U32();
        cell.variant = in.U16();
        cell.column = in.U16();
        cell.row = in.U16();
        cell.inWorkArea = in.U8();
        cell.selected = in.U8();
        // Must come before the two uses below: the position indexes seen, and the variant minus 1
        // indexes the lists.
        if (cell.variant < 1 || cell.variant > 4 || cell.column >= columns || cell.row >= rows)
            return false;
        // The same column-by-column index that BuildCells produces. The cells themselves stay in
        // the order of the file, which may differ.
        const size_t at = size_t{cell.column} * rows + cell.row;
        if (seen[at])
            return false;
        seen[at] = true;
        if (read.walkFinished) {
            cell.ownPicture = in.U8();
            cell.leds = ReadLeds(in);
        } else {
            // An unfinished walk stores no LEDs per cell: they are its variant's, dimmed.
            cell.leds = read.variants[cell.variant - 1];
            for (CellLed& led : cell.leds)
                led.dim = 1;
        }
        read.cells.push_back(std::move(cell));
    }
    *this = std::move(read);
    return true;
}

}  // namespace tesmara
