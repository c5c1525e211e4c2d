/*
 * Divides a grid of modules into plug chains and turns them into one connection per plug address.
 * In automatic mode the chain numbers and heads follow from grid place, mode and unit shape, and
 * UpdateChain gives each chain its address. In manual mode LayRun collects modules into runs,
 * whose order is the chain order. The runs point into the record list that the constructor sizes,
 * so that list must not be reallocated while runs exist. Validate checks either form and builds
 * the connections.
 */
#include "Caltrin/model/ModuleConnectionLayout.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace caltrin {
namespace {

struct PlugColours {
    uint8_t lr, lg, lb;  // other modules
    uint8_t dr, dg, db;  // head
};

constexpr PlugColours kPlugColours[16] = {
    {245, 152, 157, 242, 109, 125}, {244, 154, 193, 240, 110, 170}, {188, 140, 191, 168, 99, 168},
    {161, 134, 190, 133, 95, 168},  {135, 129, 189, 96, 92, 168},   {131, 147, 202, 85, 116, 185},
    {125, 167, 217, 68, 140, 203},  {109, 207, 246, 0, 191, 243},   {122, 204, 200, 27, 187, 180},
    {130, 202, 156, 59, 184, 120},  {162, 211, 156, 124, 197, 118}, {196, 223, 155, 172, 211, 115},
    {255, 247, 153, 255, 244, 104}, {253, 198, 137, 251, 175, 92},  {249, 173, 129, 246, 142, 85},
    {246, 150, 121, 242, 108, 78},
};

// A COLORREF holds red in its lowest byte, so the digits read blue, green, red.
constexpr COLORREF kUnassigned = 0x0000D7FF;  // (255, 215, 0)

COLORREF Rgb(uint8_t r, uint8_t g, uint8_t b)
{
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

}  // namespace

// The shape tells how the modules of one unit are placed: a component as wide as one module stacks
// them in a column, one as high as a module sets them in a row. The width is tested first, so a
// component matching in both counts as a column.
UnitShape ModuleConnectionLayout::ShapeOf(const Inputs& in)
{
    if (in.modulesPerUnit <= 1)
        return UnitShape::Single;
    if (in.componentWidth == in.moduleWidth)
        return UnitShape::Column;
    if (in.componentHeight == in.moduleHeight)
        return UnitShape::Row;
    return UnitShape::Single;
}

// Negative counts become an empty grid, and the unit is at least 1 because the numbering divides
// by it.
ModuleConnectionLayout::ModuleConnectionLayout(const Inputs& in)
    : m_rows(std::max(in.modulesDown, 0)),
      m_columns(std::max(in.modulesAcross, 0)),
      m_unit(std::max(in.modulesPerUnit, 1)),
      m_plugAddressCount(in.plugAddressCount),
      m_shape(ShapeOf(in))
{
    m_records.resize(static_cast<size_t>(m_rows) * static_cast<size_t>(m_columns));
    for (int r = 1; r <= m_rows; ++r)
        for (int c = 1; c <= m_columns; ++c) {
            ModuleCellRecord& m = At(r, c);
            m.gridRow = r;
            m.gridColumn = c;
            m.moduleX = (c - 1) * in.moduleWidth;
            m.moduleY = (r - 1) * in.moduleHeight;
        }
    // The numbering reads the grid rows and columns, so it can run only after they are filled in.
    NumberAutomatically();
}

size_t ModuleConnectionLayout::Index(int row, int column) const
{
    // A column past the row's end would otherwise name a module of the next row.
    if (row < 1 || row > m_rows || column < 1 || column > m_columns)
        throw std::out_of_range("module (" + std::to_string(row) + ", " + std::to_string(column) +
                                ") lies outside the layout");
    // Records lie row by row: with 4 columns, row 2, column 3 is index 6.
    return static_cast<size_t>(row - 1) * static_cast<size_t>(m_columns) + static_cast<size_t>(column - 1);
}

ModuleCellRecord& ModuleConnectionLayout::At(int row, int column) { return m_records[Index(row, column)]; }

const ModuleCellRecord& ModuleConnectionLayout::Record(int row, int column) const
{
    return m_records[Index(row, column)];
}

// True when the modules of a unit lie in the direction the chain runs. Such a unit then feeds
// several parallel chains, one per module, instead of one chain passing through its modules in
// turn.
bool ModuleConnectionLayout::AlongChain() const
{
    return (m_shape == UnitShape::Row && m_mode <= 1) || (m_shape == UnitShape::Column && m_mode >= 2);
}

// The 1-based place counted from the end where the chain starts: left, right, top or bottom for
// modes 0 to 3. In mode 1 with 4 columns, column 4 is place 1.
int ModuleConnectionLayout::Place(const ModuleCellRecord& m) const
{
    switch (m_mode) {
    case 0: return m.gridColumn;
    case 1: return m_columns - m.gridColumn + 1;
    case 2: return m.gridRow;
    default: return m_rows - m.gridRow + 1;
    }
}

void ModuleConnectionLayout::NumberAutomatically()
{
    const bool along = AlongChain();
    for (ModuleCellRecord& m : m_records) {
        // Every chain goes back to address 0, so a grid with several heads fails Validate until
        // UpdateChain has given them different addresses.
        m.plugAddress = 0;
        const int p = Place(m);
        if (along) {
            // With units of 2, places 1 and 2 are both heads with number 1, and places 3 and 4 are
            // the second modules of those two chains.
            m.chainNumber = (p - 1) / m_unit + 1;
            m.isHead = p <= m_unit;
        } else {
            m.chainNumber = p;
            m.isHead = p == 1;
        }
    }
}

bool ModuleConnectionLayout::BelongsTo(const ModuleCellRecord& m, const ModuleCellRecord& head) const
{
    // Heads are never members, not even of their own chain; callers handle the head separately.
    if (m.isHead)
        return false;
    const bool along = AlongChain();
    // Parallel chains in one row are told apart by the column's remainder: with units of 2,
    // columns 3 and 5 belong to the head in column 1, columns 4 and 6 to the one in column 2.
    if (m_mode <= 1)
        return m.gridRow == head.gridRow && (!along || m.gridColumn % m_unit == head.gridColumn % m_unit);
    return m.gridColumn == head.gridColumn && (!along || m.gridRow % m_unit == head.gridRow % m_unit);
}

void ModuleConnectionLayout::SetMode(int mode)
{
    m_mode = std::clamp(mode, 0, 3);
    // In manual mode the runs already laid keep their order; the new mode applies to runs laid
    // afterwards.
    if (!m_manual)
        NumberAutomatically();
}

// Switching in either direction discards the runs and all plug addresses, even when the mode was
// already the one asked for.
void ModuleConnectionLayout::SetManualMode(bool on)
{
    m_manual = on;
    m_runs.clear();
    if (on) {
        for (ModuleCellRecord& m : m_records) {
            m.assigned = false;
            m.isHead = false;
            m.plugAddress = 0;
            m.chainNumber = 1;
        }
    } else {
        for (ModuleCellRecord& m : m_records)
            m.assigned = false;
        NumberAutomatically();
    }
}

bool ModuleConnectionLayout::UpdateChain(int row, int column, int address)
{
    if (m_manual || row < 1 || row > m_rows || column < 1 || column > m_columns)
        return false;
    ModuleCellRecord& head = At(row, column);
    if (!head.isHead)
        return false;
    // An address that another chain already has is accepted here; Validate reports it.
    head.plugAddress = address;
    for (ModuleCellRecord& m : m_records)
        if (BelongsTo(m, head))
            m.plugAddress = address;
    return true;
}

// Position in the run decides number and head, so a run that lost its first module gets a new
// head.
void ModuleConnectionLayout::Renumber(std::vector<ModuleCellRecord*>& run)
{
    for (size_t i = 0; i < run.size(); ++i) {
        run[i]->chainNumber = static_cast<int32_t>(i + 1);
        run[i]->isHead = i == 0;
    }
}

bool ModuleConnectionLayout::LayRun(int top, int left, int bottom, int right, bool wholeRangeSelected, int address)
{
    if (!m_manual || !wholeRangeSelected || top < 1 || left < 1 || bottom > m_rows || right > m_columns ||
        top > bottom || left > right)
        return false;
    const bool single = top == bottom && left == right;
    const bool oneRow = top == bottom;
    const bool oneColumn = left == right;
    // A run must lie in the mode's direction: along a row in modes 0 and 1, down a column in modes
    // 2 and 3. A single module fits every mode. All refusals come before the first change, so a
    // refused range leaves the runs as they were.
    if (!single && !(oneRow && m_mode <= 1) && !(oneColumn && m_mode >= 2))
        return false;

    std::vector<ModuleCellRecord*>& run = m_runs[address];
    // Laying an address again replaces its run; modules outside the new range become unassigned.
    for (ModuleCellRecord* m : run) {
        m->chainNumber = 1;
        m->isHead = false;
        m->assigned = false;
    }
    run.clear();

    std::vector<ModuleCellRecord*> cells;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            cells.push_back(&At(r, c));
    // The cells were gathered left to right and top to bottom, while these modes start at the
    // right or bottom end.
    if (m_mode == 1 || m_mode == 3)
        std::reverse(cells.begin(), cells.end());

    for (ModuleCellRecord* m : cells) {
        // A module is in one run only: it leaves the run of another address.
        for (auto it = m_runs.begin(); it != m_runs.end();) {
            auto& other = it->second;
            if (it->first != address && std::erase(other, m) != 0) {
                Renumber(other);
                // An emptied run is removed, so its address yields no connection.
                if (other.empty()) {
                    it = m_runs.erase(it);
                    continue;
                }
            }
            ++it;
        }
        m->assigned = true;
        m->plugAddress = address;
        run.push_back(m);
    }
    Renumber(run);
    return true;
}

ModuleConnectionLayout::Check ModuleConnectionLayout::Validate()
{
    // Cleared before any check, so a failed validation leaves no connections from an earlier one.
    m_connections.clear();
    Check result;
    if (m_manual) {
        size_t laid = 0;
        for (const auto& [address, run] : m_runs)
            laid += run.size();
        const bool everyModule = std::all_of(m_records.begin(), m_records.end(), [](const ModuleCellRecord& m) { return m.assigned; });
        if (laid != m_records.size() || !everyModule) {
            result.status = Check::CountMismatch;
            return result;
        }
        for (const auto& [address, run] : m_runs) {
            if (run.empty())
                continue;
            PlugConnection connection{address, {}};
            for (const ModuleCellRecord* m : run)
                connection.modulePositions.emplace_back(m->moduleX, m->moduleY);
            m_connections.push_back(std::move(connection));
        }
        return result;
    }

    std::map<int, const ModuleCellRecord*> heads;
    for (const ModuleCellRecord& m : m_records) {
        if (!m.isHead)
            continue;
        // The insertion fails when an earlier head has the same address; the position reported is
        // that of the later head in row order.
        if (!heads.emplace(m.plugAddress, &m).second) {
            result.status = Check::DuplicateHead;
            result.row = m.gridRow;
            result.column = m.gridColumn;
            return result;
        }
    }
    for (const auto& [address, head] : heads) {
        std::vector<const ModuleCellRecord*> chain{head};
        for (const ModuleCellRecord& m : m_records)
            if (BelongsTo(m, *head))
                chain.push_back(&m);
        // Records come in row order, which is not chain order in modes 1 and 3: in mode 1 a row of
        // three must come out as columns 3, 2, 1. The head stays first because it alone has number
        // 1 in its chain.
        std::stable_sort(chain.begin(), chain.end(),
                         [](const ModuleCellRecord* a, const ModuleCellRecord* b) { return a->chainNumber < b->chainNumber; });
        PlugConnection connection{address, {}};
        for (const ModuleCellRecord* m : chain)
            connection.modulePositions.emplace_back(m->moduleX, m->moduleY);
        m_connections.push_back(std::move(connection));
    }
    return result;
}

COLORREF ModuleConnectionLayout::PlugColour(int address, bool head)
{
    // The unsigned cast keeps a negative address inside the table: -1 gives entry 15. Addresses 16
    // apart share their colours.
    const PlugColours& c = kPlugColours[static_cast<unsigned>(address) % 16];
    return head ? Rgb(c.dr, c.dg, c.db) : Rgb(c.lr, c.lg, c.lb);
}

COLORREF ModuleConnectionLayout::CellColour(int row, int column) const
{
    const ModuleCellRecord& m = Record(row, column);
    if (m_manual && !m.assigned)
        return kUnassigned;
    return PlugColour(m.plugAddress, m.isHead);
}

// Builds 12 bytes: the command number with its lowest byte first, then two 32-bit words with their
// highest byte first.
std::vector<uint8_t> PlugAddressCommand(uint32_t value3, uint32_t value4, uint16_t v, uint32_t address)
{
    std::vector<uint8_t> bytes(12, 0);
    const uint32_t command = 19;
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(command >> (8 * i));
    const uint32_t first = value3 | value4;
    // The address takes the top six bits, so 64 comes out like 0.
    const uint32_t second = (address << 26) | (static_cast<uint32_t>(v) << 8) | 0x03FF00F3u;
    for (int i = 0; i < 4; ++i) {
        bytes[static_cast<size_t>(4 + i)] = static_cast<uint8_t>(first >> (24 - 8 * i));
        bytes[static_cast<size_t>(8 + i)] = static_cast<uint8_t>(second >> (24 - 8 * i));
    }
    // Has to follow the loop, which writes the top byte of the first word here.
    bytes[4] = 0xA0;
    return bytes;
}

}  // namespace caltrin
