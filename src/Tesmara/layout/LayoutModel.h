#pragma once
// The LED layout page's model, apart from the widget that paints it: the module's
// cells (held in the document's layout data), the LED counts per cell variant, the
// pixel decomposition, the manual walk of the first scan-row pass and the walk
// generated from it.
//
// The walk is made per channel (one per colour and data group). The user walks the
// first pass of the first data group cell by cell; every step asks the hardware to
// light the next chain position (the sender) and records one exec point per channel
// template. When the pass is complete, GenerateWalk derives the other passes and data
// groups from it (see WalkGenerator, which also builds the walk from the wizard's
// module record).

#include "Tesmara/document/ModuleLayoutData.h"
#include "Tesmara/layout/ModuleParameterRecord.h"
#include "Tesmara/layout/WalkGenerator.h"
#include "Tesmara/layout/WalkParameters.h"
#include "Tesmara/layout/WalkPointCommand.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace tesmara {

// How many LEDs of one colour and parallel group a cell variant has.
struct LedCountEntry {
    uint16_t colour = 4;
    uint16_t parallelGroup = 0;
    uint16_t count = 0;
    bool operator==(const LedCountEntry&) const = default;
};

class LayoutModel {
public:
    enum class Direction { Up, Down, Left, Right };
    enum class Step {
        Moved,            // the current cell changed (or stayed), nothing recorded
        PointRecorded,    // an exec point per channel was appended
        PassComplete,     // the point completed the first pass
        RowStartAdded,    // the cell starts a further scan row
        WalkComplete,     // the walk was generated: "This mode has been completed"
        NotSupported,     // the first pass cannot be generated from
        SendFailed,       // the hardware did not take the step: nothing recorded
        Refused,          // the cell already has its exec point after the pass
        Waiting,          // the hardware was asked; Delivered finishes the step
        Busy,             // a step still waits for the hardware: refused
        SteppedBack       // the last step was taken back
    };
    // Lights the chain position `pointNumber`; false when the hardware did not answer.
    using Sender = std::function<bool(uint16_t pointNumber)>;
    // Asks for the chain position and returns at once; the step waits for Delivered.
    using AsyncSender = std::function<void(uint16_t pointNumber, WalkPointVariant variant)>;

    LayoutModel(ModuleLayoutData& data, uint16_t columns, uint16_t rows);

    uint16_t Columns() const { return m_columns; }
    uint16_t Rows() const { return m_rows; }
    ModuleLayoutData& Data() { return m_data; }
    const ModuleLayoutData& Data() const { return m_data; }

    // The index of the cell at (column, row) in the column-major cell list, or none.
    std::optional<size_t> CellAt(int column, int row) const;
    static std::vector<LedCountEntry> CountLeds(const std::vector<CellLed>& leds);
    std::vector<LedCountEntry> LedCounts(int variantIndex) const { return CountLeds(m_data.variants.at(variantIndex)); }

    // Whether an LED of a colour decomposed by `mode` (0 TU ... 9 N) shows in a cell of
    // `variant` (1-4).
    static bool ShownBy(uint32_t mode, uint16_t variant);
    // Sets the visible flags of the variant lists by the three modes and gives every
    // cell a dimmed copy of its variant's LEDs.
    void ApplyPixelDecomposition(uint32_t red, uint32_t green, uint32_t blue);
    // Where a point of the real module lies on the doubled grid of a decomposed module
    // with the modes (red, green, blue); `firstRed` tells the first red channel.
    static std::pair<int, int> DecomposedPosition(const std::array<uint32_t, 3>& modes, int colour, bool firstRed,
                                                  int x, int y);

    // All cells in the work area form one full rectangle and the walk fits it.
    bool CheckRegularWorkArea() const;

    // Starts the walk anew for these parameters: one empty template per channel.
    void SetParameters(WalkParameters parameters);
    // What the manual walk of a module with `scans` scan rows is made for: one data
    // group, a channel per colour the cell design has (one for the points of a module
    // without a cell design yet) and the layout's pixel decomposition.
    WalkParameters ManualWalkParameters(uint16_t scans) const;
    const WalkParameters& Parameters() const { return m_params; }
    void SetSender(Sender sender) { m_sender = std::move(sender); }
    void SetAsyncSender(AsyncSender sender) { m_asyncSender = std::move(sender); }
    // The hardware's answer to the step that is Waiting: the step's result.
    Step Delivered(bool delivered);
    bool Waiting() const { return m_pending.has_value(); }
    // What the walking-point command is made from (the chip polarities left 0).
    WalkPointState PointState() const;

    // Makes the cell current (selected) without walking; false for no such cell.
    bool SelectCell(int column, int row);
    // Puts every cell into the work area, or takes all out; one cell in or out.
    void SetWholeWorkArea(bool inArea);
    bool SetInWorkArea(int column, int row, bool inArea);
    bool HasWorkArea() const;

    // A click on a cell and an arrow key: the manual walking step.
    Step WalkTo(int column, int row);
    Step WalkToward(Direction direction);

    // Takes the last step of the manual walk back: the last row start, trailing
    // virtual entries, or the last point (the hardware is told to go back a point).
    Step StepBack();

    // Places the walk: the passes and data groups from the first pass. With row
    // starts and a split module record, the record also gets the doubled templates
    // of the split module and its split direction.
    bool GenerateWalk(bool useRowStarts);

    // The wizard's module record the walk is made for (not owned; null for none):
    // the walk starts anew with one empty template per channel of the record.
    void SetModuleRecord(ModuleParameterRecord* record);
    ModuleParameterRecord* ModuleRecord() const { return m_generator.Record(); }
    // Builds the whole walk from the record's templates (their first passes): the
    // further passes and data groups, and the record's virtual entries. 0, or -1
    // when the first pass lies on no module edge or a point would leave the module.
    int BuildLayoutFromModule(ModuleParameterRecord& record);
    // Puts a walk made on the real module (`groups`) onto the doubled grid of the
    // module decomposed by the record's modes; with `doIt` false only the record is
    // taken. Two red channels change places when the record says so. Returns 0.
    int BuildWalkFromExecData(ModuleParameterRecord& record, bool doIt, std::vector<ExecPointGroup> groups);

    // Manual walking on the hardware: switched on once the test hardware named the
    // module's channels; the hardware is busy from a recorded step until its worker
    // reports back.
    bool ManualWalkingMode() const { return m_manualWalking; }
    void SetManualWalkingMode(bool on) { m_manualWalking = on; }
    bool HardwareBusy() const { return m_hardwareBusy; }
    void SetHardwareBusy(bool busy) { m_hardwareBusy = busy; }
    // The channels the test hardware named become the walk's groups (rows still
    // empty), to be walked from the first row of the first group.
    void SetHardwareChannels(std::vector<ExecPointGroup> groups, uint16_t blockCount);
    uint16_t BlockCount() const { return m_blockCount; }
    size_t WalkGroupPosition() const { return m_walkGroup; }
    size_t WalkRowPosition() const { return m_walkRow; }
    // The walk anew: no walk, no walked cell (every LED dimmed again), manual
    // walking and the hardware's busy state off.
    void ResetWalk();

    // Virtual entries of the flat walk (outputs without an LED).
    bool VirtualPointCounts(int& size, int& virtualCount) const;
    void AppendVirtualPoints(int count);

    // Walking point by point (manual walking-point mode): the walk group list holds
    // one group per channel of the hardware with empty rows, one per scan row; each
    // step designates the lit LEDs of a cell and appends the exec point to the row
    // walked now (the cursor). The point keeps the walked LED's index in the cell as
    // its channel and the LED's parallel group in its reserved field.
    struct WalkCursor {
        size_t group = 0;
        size_t row = 0;
    };
    void StartPointWalk() { m_cursor = {}; }
    WalkCursor Cursor() const { return m_cursor; }
    bool CursorAtEnd() const { return m_cursor.group >= m_data.groups.size(); }
    // The point the hardware lights next in this walk.
    WalkPointState PointWalkState() const;
    // Which LEDs of `colour` in the cell a step designates: none (outside the work
    // area, no such LED, already walked), those of one parallel group, or the user
    // must say which of several LEDs is lit.
    struct LedChoice {
        enum Kind { Nothing, Parallel, Ask } kind = Nothing;
        uint16_t parallelGroup = 0;
    };
    LedChoice ChooseLed(size_t cell, int colour) const;
    // Records a step on the cell: designated are the visible LEDs of `colour` in
    // `parallelGroup`, or, for group 0 with an LED chosen by the user, that LED; they
    // are shown undimmed and the first of them is the walked LED.
    enum class PointStep { Nothing, Recorded, RowDone, WalkFinished };
    PointStep RecordPointStep(size_t cell, int colour, uint16_t parallelGroup, std::optional<uint16_t> chosenLed);

    std::optional<size_t> CurrentCell() const { return m_current; }
    uint16_t NextPointNumber() const { return m_nextPoint; }
    const std::vector<ExecPointGroup>& Templates() const { return m_templates; }
    const std::vector<ExecPoint>& FlatWalk() const { return m_flat; }
    const std::vector<size_t>& RowStarts() const { return m_rowStarts; }
    bool GenerationSupported() const { return m_generationSupported; }

private:
    Step StepOnto(size_t cell);
    Step FinishPoint(size_t cell, bool delivered);
    Step FinishRowStart(size_t cell, bool delivered);
    Step FinishStepBack(bool delivered);
    enum class PendingKind { Point, RowStart, StepBack };
    struct Pending { size_t cell; PendingKind kind; };
    bool Send(uint16_t pointNumber) const { return !m_sender || m_sender(pointNumber); }
    bool PassDone() const { return m_nextPoint == m_params.passLength + 1; }
    void Select(size_t cell);

    ModuleLayoutData& m_data;
    WalkGenerator m_generator;
    bool m_manualWalking = false;
    bool m_hardwareBusy = true;
    uint16_t m_blockCount = 0;
    size_t m_walkGroup = 0;
    size_t m_walkRow = 0;
    uint16_t m_columns;
    uint16_t m_rows;
    WalkParameters m_params;
    Sender m_sender;
    AsyncSender m_asyncSender;
    std::optional<Pending> m_pending;
    std::vector<ExecPointGroup> m_templates;
    std::vector<ExecPoint> m_flat;
    std::vector<size_t> m_rowStarts;
    std::optional<size_t> m_current;
    uint16_t m_nextPoint = 1;
    bool m_generationSupported = false;
    WalkCursor m_cursor;
};

}  // namespace tesmara
