#pragma once
// How the modules of a box are chained to the plugs of its hub board: a grid of R rows
// by C columns of modules, each chain starting at a head module wired to one plug
// address. Chains follow from a connection mode (automatic) or are laid by hand, run
// by run (manual). The result, for each plug address in use, is the pixel positions of
// the chain's modules in the order the data runs through them.
//
// Connection modes, the direction the data travels through a row or column:
//   0 left to right, 1 right to left, 2 top to bottom, 3 bottom to top.
// A box component unit may span D modules. When the unit lies along the chain (a row
// unit with modes 0/1, a column unit with modes 2/3) each row (or column) carries D
// interleaved chains whose heads are the first unit's modules, e.g. D = 2, mode 0:
//
//     column   1   2   3   4
//     chain    a   b   a   b      heads: columns 1 and 2, numbers 1 1 2 2
//
// Otherwise every row (modes 0/1) or column (modes 2/3) is one chain.
//
// Rows and columns count from 1 (row 1 at the top, column 1 at the left).

#include "platform/Types.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace caltrin {

struct PlugConnection {
    int32_t plugAddress = 0;
    std::vector<std::pair<int32_t, int32_t>> modulePositions;  // (x, y), head first
    friend bool operator==(const PlugConnection&, const PlugConnection&) = default;
};

struct ModuleCellRecord {
    bool isHead = false;
    int32_t plugAddress = 0;
    int32_t chainNumber = 1;
    int32_t moduleX = 0;
    int32_t moduleY = 0;
    int32_t gridRow = 0;
    int32_t gridColumn = 0;
    bool assigned = false;  // manual mode: the module belongs to a run
};

enum class UnitShape { Single, Row, Column };

class ModuleConnectionLayout {
public:
    struct Inputs {
        int32_t modulesAcross = 0;  // C
        int32_t modulesDown = 0;    // R
        int32_t moduleWidth = 0;
        int32_t moduleHeight = 0;
        int32_t componentWidth = 0;   // box component value 1
        int32_t componentHeight = 0;  // value 2
        int32_t modulesPerUnit = 1;   // value 5 (D)
        uint16_t plugAddressCount = 0;
    };

    struct Check {
        enum Status { Correct, DuplicateHead, CountMismatch };
        Status status = Correct;
        int row = 0;  // DuplicateHead: the head found second
        int column = 0;
    };

    // Builds the records numbered automatically for mode 1 (right to left). A unit of
    // fewer than one module counts as one.
    explicit ModuleConnectionLayout(const Inputs& inputs);

    static UnitShape ShapeOf(const Inputs& inputs);
    UnitShape Shape() const { return m_shape; }
    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    int PlugAddressCount() const { return m_plugAddressCount; }
    // Rows and columns from 1; std::out_of_range outside the layout.
    const ModuleCellRecord& Record(int row, int column) const;

    int Mode() const { return m_mode; }
    // Automatic mode: numbers every module anew and puts every address back to 0.
    // Manual mode: only the direction and orientation of later runs.
    void SetMode(int mode);

    bool ManualMode() const { return m_manual; }
    // On: every module unassigned, no head, address 0, number 1. Off: the runs are
    // dropped and the modules numbered automatically again.
    void SetManualMode(bool on);

    // Automatic mode: the head at (row, column) and every module of its chain take the
    // address. False (nothing changes) when that module is not a head.
    bool UpdateChain(int row, int column, int address);

    // Manual mode: lays the run of the range (rows top..bottom, columns left..right) for
    // the address. The range must be one cell, or cells of one row in modes 0/1, or of
    // one column in modes 2/3, every cell of it selected; otherwise false and nothing
    // changes. The address's earlier run is returned to unassigned first; a module that
    // belonged to another address's run leaves that run, which closes up behind it.
    bool LayRun(int top, int left, int bottom, int right, bool wholeRangeSelected, int address);

    // Works out the plug connections; on any failure they are left empty.
    Check Validate();
    const std::vector<PlugConnection>& PlugConnections() const { return m_connections; }

    // The cell's background: unassigned modules in manual mode (255, 215, 0), others the
    // plug colour of their address, the dark one for a head.
    COLORREF CellColour(int row, int column) const;
    static COLORREF PlugColour(int address, bool head);

private:
    size_t Index(int row, int column) const;
    ModuleCellRecord& At(int row, int column);
    bool AlongChain() const;
    int Place(const ModuleCellRecord& record) const;
    void NumberAutomatically();
    bool BelongsTo(const ModuleCellRecord& record, const ModuleCellRecord& head) const;
    void Renumber(std::vector<ModuleCellRecord*>& run);

    int m_rows;
    int m_columns;
    int m_unit;
    int m_plugAddressCount;
    UnitShape m_shape;
    int m_mode = 1;
    bool m_manual = false;
    std::vector<ModuleCellRecord> m_records;  // row after row
    std::map<int, std::vector<ModuleCellRecord*>> m_runs;
    std::vector<PlugConnection> m_connections;
};

// The 12 bytes of the layout-test command 19 that shows a plug address on the
// receiving cards: the command (little-endian), then the control parameter: bytes 4-7
// the big-endian (value 3 | value 4) with byte 4 set to 0xA0, bytes 8-11 the
// big-endian (address << 26) | (v << 8) | 0x03FF00F3, kept to 32 bits.
std::vector<uint8_t> PlugAddressCommand(uint32_t value3, uint32_t value4, uint16_t v, uint32_t address);

}  // namespace caltrin
