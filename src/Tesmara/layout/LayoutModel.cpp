/*
 * Keeps the state of a walk over an LED module's cells and turns clicks, arrow keys and hardware
 * answers into recorded exec points. There are two ways of walking. In the first, StepOnto
 * advances a point counter, asks a sender to light the point, and a Finish method records it or
 * rolls back; the finished first pass goes to the generator. In the second, ChooseLed and
 * RecordPointStep fill the rows of m_data.groups at a cursor. Both mark walked cells through
 * ownPicture in the shared layout data. With an asynchronous sender, one pending step blocks
 * further steps until Delivered is called.
 */
#include "Tesmara/layout/LayoutModel.h"

#include <algorithm>

namespace tesmara {
namespace {

// Which variants (1 A even/even, 2 B odd column, 3 C odd row, 4 D both odd) show an
// LED under each decomposition mode: TU, LH, RH, LV, RV, X0, X1, X2, X3, N.
constexpr bool kShown[10][4] = {
    {true, true, true, true},     {true, false, false, true},  {false, true, true, false},
    {true, false, false, true},   {false, true, true, false},  {true, false, false, false},
    {false, true, false, false},  {false, false, true, false}, {false, false, false, true},
    {false, false, false, false},
};

bool IsCombination(const std::array<uint32_t, 3>& m, uint32_t a, uint32_t b, uint32_t c)
{
    return m[0] == a && m[1] == b && m[2] == c;
}

// The four kinds of decomposition that split a cell into a 2 x 2 block.
bool SplitsIntoFour(const std::array<uint32_t, 3>& m)
{
    // In each of these combinations every cell variant shows exactly one colour. With 1, 6, 7, red
    // shows in variants 1 and 4, green in 2 and blue in 3, so a block holds two red points, one
    // green and one blue.
    return IsCombination(m, 1, 6, 7) || IsCombination(m, 1, 7, 6) || IsCombination(m, 2, 5, 8) ||
           IsCombination(m, 2, 8, 5);
}

}  // namespace

LayoutModel::LayoutModel(ModuleLayoutData& data, uint16_t columns, uint16_t rows)
    : m_data(data), m_generator(data, columns, rows), m_columns(columns), m_rows(rows)
{
}

// Tries the column-major position first: with 4 rows, column 2, row 1 is expected at index 2 * 4 +
// 1 = 9. The coordinates stored in the cell decide, so a list in another order or with gaps still
// works through the slower search below.
std::optional<size_t> LayoutModel::CellAt(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return std::nullopt;
    const size_t at = size_t(column) * m_rows + size_t(row);
    if (at < m_data.cells.size() && m_data.cells[at].column == column && m_data.cells[at].row == row)
        return at;
    for (size_t i = 0; i < m_data.cells.size(); ++i)
        if (m_data.cells[i].column == column && m_data.cells[i].row == row)
            return i;
    return std::nullopt;
}

// Entries keep the order in which their colour and parallel group first appear. Two red LEDs in
// group 0 and one in group 3 give two entries, with counts 2 and 1; ChooseLed relies on this
// split.
std::vector<LedCountEntry> LayoutModel::CountLeds(const std::vector<CellLed>& leds)
{
    std::vector<LedCountEntry> counts;
    for (const CellLed& led : leds) {
        auto found = std::find_if(counts.begin(), counts.end(), [&led](const LedCountEntry& e) {
            return e.colour == led.colour && e.parallelGroup == led.parallelGroup;
        });
        if (found == counts.end())
            counts.push_back({led.colour, led.parallelGroup, 1});
        else
            ++found->count;
    }
    return counts;
}

bool LayoutModel::ShownBy(uint32_t mode, uint16_t variant)
{
    // The range tests must come before the table read, because variants count from 1 and the table
    // from 0. Mode 1 with variant 4 reads kShown[1][3], which is true; mode 10 or variant 0 gives
    // false.
    return mode < 10 && variant >= 1 && variant <= 4 && kShown[mode][variant - 1];
}

void LayoutModel::ApplyPixelDecomposition(uint32_t red, uint32_t green, uint32_t blue)
{
    // Only the low 16 bits of each argument are the mode; anything above them is dropped here.
    const uint32_t modes[3] = {red & 0xFFFF, green & 0xFFFF, blue & 0xFFFF};
    for (uint16_t v = 1; v <= 4; ++v)
        for (CellLed& led : m_data.variants[v - 1]) {
            // The modes array has entries for colours 0 to 2 only, so LEDs of other colours keep
            // their visibility and tag.
            if (led.colour > 2)
                continue;
            const uint32_t mode = modes[led.colour];
            // A mode outside the table leaves the visible flag as it was, yet the tag below still
            // takes the mode.
            if (mode < 10)
                led.visible = ShownBy(mode, v) ? 1 : 0;
            led.decompositionTag = mode;
        }
    for (int c = 0; c < 3; ++c)
        m_data.decomposition[c] = static_cast<uint8_t>(modes[c]);
    for (LayoutCell& cell : m_data.cells) {
        // Runs after the variants are updated, since each cell takes a fresh copy of its variant's
        // list. The copy replaces the cell's own LEDs, so undimmed LEDs of an earlier walk are
        // dimmed again. A variant outside 1 to 4 falls back to the first list.
        cell.leds = m_data.variants[(cell.variant >= 1 && cell.variant <= 4 ? cell.variant : 1) - 1];
        for (CellLed& led : cell.leds)
            led.dim = 1;
    }
}

std::pair<int, int> LayoutModel::DecomposedPosition(const std::array<uint32_t, 3>& m, int colour, bool firstRed, int x,
                                                    int y)
{
    // Offsets (dx, dy) in the 2 x 2 block: red of the first channel, red of another,
    // green, blue.
    struct Offsets { int redFirst[2], redOther[2], green[2], blue[2]; };
    // The offsets match the variants in kShown: for 1, 6, 7, green has mode 6, which shows only in
    // variant 2 (odd column), hence (1, 0). A change to one table has to be carried into the
    // other.
    static const Offsets k167{{1, 1}, {0, 0}, {1, 0}, {0, 1}};
    static const Offsets k176{{0, 0}, {1, 1}, {0, 1}, {1, 0}};
    static const Offsets k258{{1, 0}, {0, 1}, {0, 0}, {1, 1}};
    static const Offsets k285{{0, 1}, {1, 0}, {1, 1}, {0, 0}};
    const Offsets* table = IsCombination(m, 1, 6, 7)   ? &k167
                           : IsCombination(m, 1, 7, 6) ? &k176
                           : IsCombination(m, 2, 5, 8) ? &k258
                           : IsCombination(m, 2, 8, 5) ? &k285
                                                       : nullptr;
    // For other mode combinations or colours the position comes back as it is, not doubled.
    if (!table || colour < 0 || colour > 2)
        return {x, y};
    const int* d = colour == 0 ? (firstRed ? table->redFirst : table->redOther) : colour == 1 ? table->green : table->blue;
    // Example: modes 1, 6, 7 and a blue point at (3, 2) give offset (0, 1) and so (6, 5) on the
    // doubled grid.
    return {2 * x + d[0], 2 * y + d[1]};
}

bool LayoutModel::CheckRegularWorkArea() const
{
    if (m_data.decomposition != std::array<uint8_t, 3>{0, 0, 0})
        return false;
    // The comparisons below are strict, so each pointer stays on the first cell in list order that
    // reaches the extreme. In a column-major list these are the top cells of the outer columns and
    // the leftmost cells of the outer rows.
    const LayoutCell* minColumn = nullptr;
    const LayoutCell* maxColumn = nullptr;
    const LayoutCell* minRow = nullptr;
    const LayoutCell* maxRow = nullptr;
    size_t inArea = 0;
    for (const LayoutCell& cell : m_data.cells) {
        if (!cell.inWorkArea)
            continue;
        ++inArea;
        if (!minColumn || cell.column < minColumn->column)
            minColumn = &cell;
        if (!maxColumn || cell.column > maxColumn->column)
            maxColumn = &cell;
        if (!minRow || cell.row < minRow->row)
            minRow = &cell;
        if (!maxRow || cell.row > maxRow->row)
            maxRow = &cell;
    }
    // The outer columns must start in the same row and the outer rows in the same column. The
    // empty area is tested first, because the pointers are null then.
    if (inArea == 0 || minColumn->row != maxColumn->row || minRow->column != maxRow->column)
        return false;
    const size_t areaWidth = size_t(maxColumn->column - minColumn->column + 1);
    // The bounding box must hold exactly as many cells as the area, which excludes holes: 4
    // columns by 3 rows need 12 cells.
    if (areaWidth * size_t(maxRow->row - minRow->row + 1) != inArea)
        return false;

    std::array<std::vector<LedCountEntry>, 4> counts;
    for (int v = 0; v < 4; ++v)
        counts[v] = LedCounts(v);
    auto ofColour = [](const std::vector<LedCountEntry>& list, uint16_t colour) {
        return std::count_if(list.begin(), list.end(), [colour](const LedCountEntry& e) { return e.colour == colour; });
    };
    // Counted here are entries, not LEDs: a colour may have several LEDs if they share one
    // parallel group. Every variant must have the same colours as the first, with at most one
    // group each.
    for (uint16_t colour = 0; colour < 3; ++colour) {
        if (ofColour(counts[0], colour) >= 2)
            return false;
        for (int v = 1; v < 4; ++v)
            if (ofColour(counts[v], colour) != ofColour(counts[0], colour))
                return false;
    }
    // The loop above looks at colours 0 to 2 only; comparing the list sizes also catches
    // differences in other colours.
    for (int v = 1; v < 4; ++v)
        if (counts[v].size() != counts[0].size())
            return false;

    const auto& groups = m_data.groups;
    if (groups.empty() || groups.front().pointsPerRow == 0 ||
        std::any_of(groups.begin(), groups.end(),
                    [&](const ExecPointGroup& g) { return g.pointsPerRow != groups.front().pointsPerRow; }))
        return false;
    const size_t perRow = groups.front().pointsPerRow;
    // The points of the walk must equal the points of the area. With three colours and 16 x 8
    // cells, 3 groups of 16 points over 8 scans give 384, and so do 3 entries times 128 cells.
    if (groups.size() * perRow * m_params.scans != counts[0].size() * inArea)
        return false;
    return perRow == areaWidth;
}

void LayoutModel::SetParameters(WalkParameters parameters)
{
    m_params = std::move(parameters);
    // Drops a step still waiting for the hardware; an answer arriving later finds nothing pending
    // and changes nothing.
    m_pending.reset();
    m_templates.clear();
    m_flat.clear();
    m_rowStarts.clear();
    m_nextPoint = 1;
    m_generationSupported = false;
    for (size_t i = 0; i < m_params.channelColours.size(); ++i) {
        ExecPointGroup group;
        group.pointsPerRow = m_params.passLength;
        group.index = static_cast<uint16_t>(i);
        group.pointsPerGroup = m_params.pointsPerGroup;
        // Each template needs a row from the start, because FinishPoint appends to rows.back()
        // without checking.
        group.rows.push_back(ExecPointRow{1, {}});
        m_templates.push_back(std::move(group));
    }
    for (LayoutCell& cell : m_data.cells)
        cell.ownPicture = 0;
    m_data.groups.clear();
    m_data.walkFinished = false;
}

WalkParameters LayoutModel::ManualWalkParameters(uint16_t scans) const
{
    std::vector<uint16_t> colours;
    // Only the first variant is looked at. Repeated entries of a colour in different parallel
    // groups yield one channel, and the channels follow the order of first appearance.
    for (const LedCountEntry& entry : LedCounts(0))
        if (entry.colour <= 2 && std::find(colours.begin(), colours.end(), entry.colour) == colours.end())
            colours.push_back(entry.colour);
    if (colours.empty())
        colours.push_back(0);
    WalkParameters parameters = WalkParameters::ForModule(m_columns, m_rows, scans, 1, colours);
    parameters.decomposition = {m_data.decomposition[0], m_data.decomposition[1], m_data.decomposition[2]};
    return parameters;
}

// Expects a valid index. Clearing the former cell first keeps a single cell selected, also when
// the same cell is selected again.
void LayoutModel::Select(size_t cell)
{
    if (m_current)
        m_data.cells[*m_current].selected = 0;
    m_data.cells[cell].selected = 1;
    m_current = cell;
}

bool LayoutModel::SelectCell(int column, int row)
{
    const std::optional<size_t> cell = CellAt(column, row);
    if (cell)
        Select(*cell);
    return cell.has_value();
}

void LayoutModel::SetWholeWorkArea(bool inArea)
{
    for (LayoutCell& cell : m_data.cells)
        cell.inWorkArea = inArea ? 1 : 0;
}

// Returns true only for a real change, so a missing cell and a cell already in the wanted state
// both give false.
bool LayoutModel::SetInWorkArea(int column, int row, bool inArea)
{
    const std::optional<size_t> cell = CellAt(column, row);
    if (!cell || bool(m_data.cells[*cell].inWorkArea) == inArea)
        return false;
    m_data.cells[*cell].inWorkArea = inArea ? 1 : 0;
    return true;
}

bool LayoutModel::HasWorkArea() const
{
    return std::any_of(m_data.cells.begin(), m_data.cells.end(), [](const LayoutCell& c) { return c.inWorkArea != 0; });
}

LayoutModel::Step LayoutModel::WalkTo(int column, int row)
{
    // A second step during the wait would move the point counter before the first answer is
    // settled, so it is refused before the selection changes.
    if (m_pending)
        return Step::Busy;
    const std::optional<size_t> cell = CellAt(column, row);
    if (!cell)
        return Step::Moved;
    Select(*cell);
    return StepOnto(*cell);
}

LayoutModel::Step LayoutModel::WalkToward(Direction direction)
{
    if (m_pending)
        return Step::Busy;
    if (m_data.cells.empty())
        return Step::Moved;
    // Without a current cell, the first key press starts at cell 0 whatever its direction.
    if (!m_current) {
        m_current = 0;
    } else {
        const LayoutCell& at = m_data.cells[*m_current];
        const int dx = direction == Direction::Left ? -1 : direction == Direction::Right ? 1 : 0;
        const int dy = direction == Direction::Up ? -1 : direction == Direction::Down ? 1 : 0;
        // At the module's edge there is no next cell; the step is then tried on the current cell,
        // which records nothing during the pass if that cell is already walked.
        if (const std::optional<size_t> next = CellAt(at.column + dx, at.row + dy))
            Select(*next);
    }
    return StepOnto(*m_current);
}

LayoutModel::Step LayoutModel::StepOnto(size_t index)
{
    LayoutCell& cell = m_data.cells[index];
    // Once the first pass is complete, a step no longer records a point: it either names the cell
    // where a further scan row starts or finds the walk complete.
    if (PassDone()) {
        if (cell.ownPicture)
            return Step::Refused;
        m_generationSupported = GenerateWalk(false);
        if (!m_generationSupported)
            return Step::NotSupported;
        // The first pass counts as one scan, so 4 scans need 3 row starts. The step that finds 3
        // already taken reports completion, and its own cell is not added; with 1 scan, this is
        // the first step after the pass.
        if (m_rowStarts.size() + 1 >= m_params.scans)
            return Step::WalkComplete;
        cell.ownPicture = 1;
        m_rowStarts.push_back(index);
        if (m_asyncSender) {
            // Set before the sender is called, so that an answer coming during the call still
            // finds its step.
            m_pending = Pending{index, PendingKind::RowStart};
            m_asyncSender(WalkPointNumber(PointState(), WalkPointVariant::Step), WalkPointVariant::Step);
            return Step::Waiting;
        }
        return FinishRowStart(index, Send(WalkPointNumber(PointState(), WalkPointVariant::Step)));
    }
    if (cell.ownPicture)
        return Step::Moved;
    // Advanced before sending because PointState carries the counter into the command; FinishPoint
    // takes it back on failure. With a pass length of 16 the counter runs from 1 to 17, and 17
    // means the pass is done.
    ++m_nextPoint;
    if (m_asyncSender) {
        m_pending = Pending{index, PendingKind::Point};
        m_asyncSender(WalkPointNumber(PointState(), WalkPointVariant::Step), WalkPointVariant::Step);
        return Step::Waiting;
    }
    return FinishPoint(index, Send(WalkPointNumber(PointState(), WalkPointVariant::Step)));
}

LayoutModel::Step LayoutModel::Delivered(bool delivered)
{
    if (!m_pending)
        return Step::Moved;
    // Copied and cleared first, so the model accepts new steps again whether or not the hardware
    // took this one.
    const Pending pending = *m_pending;
    m_pending.reset();
    switch (pending.kind) {
    case PendingKind::RowStart: return FinishRowStart(pending.cell, delivered);
    case PendingKind::StepBack: return FinishStepBack(delivered);
    default: return FinishPoint(pending.cell, delivered);
    }
}

WalkPointState LayoutModel::PointState() const
{
    WalkPointState s;
    s.nextPoint = m_nextPoint;
    s.passLength = m_params.passLength;
    s.scans = m_params.scans;
    s.rowStarts = static_cast<uint16_t>(m_rowStarts.size());
    s.flatWalkSize = static_cast<uint32_t>(m_flat.size());
    // The row size is read from the first template only; FinishPoint adds a point to every
    // template, so it stands for all channels.
    s.hasTemplateRow = !m_templates.empty() && !m_templates.front().rows.empty();
    s.templateRowSize = s.hasTemplateRow ? static_cast<uint32_t>(m_templates.front().rows.back().points.size()) : 0;
    return s;
}

LayoutModel::Step LayoutModel::StepBack()
{
    if (m_pending)
        return Step::Busy;
    if (m_nextPoint < 2)
        return Step::Moved;
    // Steps are undone in reverse order of the walk: row starts first, then trailing virtual
    // entries, then points. The first two are undone without asking the hardware and leave the
    // counter alone.
    if (PassDone() && !m_rowStarts.empty()) {
        m_data.cells[m_rowStarts.back()].ownPicture = 0;
        m_rowStarts.pop_back();
        return Step::SteppedBack;
    }
    if (!m_flat.empty() && m_flat.back().colour == 4) {
        // Entries of colour 4 carry no cell, so the whole trailing run goes in one step.
        while (!m_flat.empty() && m_flat.back().colour == 4)
            m_flat.pop_back();
        return Step::SteppedBack;
    }
    --m_nextPoint;
    if (m_asyncSender) {
        // The cell index is unused for a step back; FinishStepBack finds the cell from the
        // recorded point.
        m_pending = Pending{0, PendingKind::StepBack};
        m_asyncSender(WalkPointNumber(PointState(), WalkPointVariant::StepBack), WalkPointVariant::StepBack);
        return Step::Waiting;
    }
    return FinishStepBack(Send(WalkPointNumber(PointState(), WalkPointVariant::StepBack)));
}

LayoutModel::Step LayoutModel::FinishStepBack(bool delivered)
{
    if (!delivered) {
        ++m_nextPoint;
        return Step::SendFailed;
    }
    // Needs a row with at least one point. Every template recorded the same cell, so clearing its
    // mark once per template does no harm.
    auto undoLast = [this](ExecPointRow& row) {
        if (const std::optional<size_t> cell = CellAt(row.points.back().column, row.points.back().row))
            m_data.cells[*cell].ownPicture = 0;
        row.points.pop_back();
    };
    for (ExecPointGroup& group : m_templates) {
        if (group.rows.empty())
            continue;
        // An empty last row is dropped so that the point comes off the row before it, but one row
        // is kept for FinishPoint to append to.
        if (group.rows.back().points.empty() && group.rows.size() > 1)
            group.rows.pop_back();
        if (!group.rows.back().points.empty())
            undoLast(group.rows.back());
    }
    // The flat walk holds the first channel's points: the point goes there too, so
    // that its length less the pass stays the count of virtual entries; and a walk
    // generated from the complete pass no longer holds.
    if (!m_flat.empty())
        m_flat.pop_back();
    m_data.groups.clear();
    m_data.walkFinished = false;
    return Step::SteppedBack;
}

LayoutModel::Step LayoutModel::FinishRowStart(size_t index, bool delivered)
{
    if (delivered)
        return Step::RowStartAdded;
    // The start was entered before the hardware answered, so a failure must remove it and free the
    // cell for another try.
    m_rowStarts.erase(std::remove(m_rowStarts.begin(), m_rowStarts.end(), index), m_rowStarts.end());
    m_data.cells[index].ownPicture = 0;
    return Step::SendFailed;
}

LayoutModel::Step LayoutModel::FinishPoint(size_t index, bool delivered)
{
    if (!delivered) {
        --m_nextPoint;
        return Step::SendFailed;
    }
    LayoutCell& cell = m_data.cells[index];
    const bool split = SplitsIntoFour(m_params.decomposition);
    // One step gives one point per channel, all on the same cell, differing in colour, channel and
    // group. The flat walk takes only the first channel's point, so its length follows the pass
    // and not the number of channels.
    for (size_t i = 0; i < m_templates.size(); ++i) {
        ExecPointRow& row = m_templates[i].rows.back();
        ExecPoint p;
        p.column = static_cast<int16_t>(cell.column);
        p.row = static_cast<int16_t>(cell.row);
        p.colour = static_cast<int16_t>(m_params.channelColours[i]);
        // The colour is tested because it indexes the three modes; without a split into four the
        // point carries 0.
        p.decomposition = split && p.colour <= 2 ? m_params.decomposition[p.colour] : 0;
        p.channel = static_cast<uint16_t>(i);
        p.variant = cell.variant;
        p.group = m_templates[i].index;
        p.rowValue = row.value;
        p.positionInRow = static_cast<uint16_t>(row.points.size() + 1);
        row.points.push_back(p);
        if (i == 0)
            m_flat.push_back(p);
    }
    cell.ownPicture = 1;
    if (PassDone()) {
        m_generationSupported = GenerateWalk(false);
        return Step::PassComplete;
    }
    return Step::PointRecorded;
}

bool LayoutModel::GenerateWalk(bool useRowStarts)
{
    // The counter is one ahead of the recorded points, so an incomplete pass is turned away before
    // the generator runs.
    if (m_nextPoint - 1 != m_params.passLength)
        return false;
    return m_generator.Generate({m_templates, m_flat, m_rowStarts}, m_params, useRowStarts);
}

void LayoutModel::SetModuleRecord(ModuleParameterRecord* record)
{
    m_generator.SetRecord(record);
    // A null record is only passed to the generator; parameters and the walk so far stay.
    if (record)
        SetParameters(WalkParameters::FromRecord(*record));
}

int LayoutModel::BuildLayoutFromModule(ModuleParameterRecord& record)
{
    m_generator.SetRecord(&record);
    SetWholeWorkArea(true);
    // Visibility and tags are set before the generator runs, which works on the same layout data.
    ApplyPixelDecomposition(record.decomposition[0], record.decomposition[1], record.decomposition[2]);
    m_params = WalkParameters::FromRecord(record);
    m_templates = record.groupTemplates;
    return m_generator.FromModuleRecord(record, m_templates, m_params);
}

int LayoutModel::BuildWalkFromExecData(ModuleParameterRecord& record, bool doIt, std::vector<ExecPointGroup> groups)
{
    m_generator.SetRecord(&record);
    if (!doIt)
        return 0;
    SetWholeWorkArea(true);
    ApplyPixelDecomposition(record.decomposition[0], record.decomposition[1], record.decomposition[2]);
    m_generator.FromExecData(record, groups);
    return 0;
}

void LayoutModel::SetHardwareChannels(std::vector<ExecPointGroup> groups, uint16_t blockCount)
{
    // Replaces the groups only; the cursor of the point-by-point walk is reset separately by
    // StartPointWalk.
    m_data.groups = std::move(groups);
    m_blockCount = blockCount;
    m_walkGroup = 0;
    m_walkRow = 0;
}

void LayoutModel::ResetWalk()
{
    m_data.walkFinished = false;
    m_hardwareBusy = false;
    m_manualWalking = false;
    m_data.groups.clear();
    for (LayoutCell& cell : m_data.cells) {
        // ownPicture marks the cells that may hold undimmed LEDs, as RecordPointStep sets both.
        // SetParameters clears the mark without dimming, so dimming through this loop has to come
        // before it.
        if (!cell.ownPicture)
            continue;
        cell.ownPicture = 0;
        for (CellLed& led : cell.leds)
            led.dim = 1;
    }
}

bool LayoutModel::VirtualPointCounts(int& size, int& virtualCount) const
{
    // Once row starts exist, no counts are given and both output arguments stay untouched.
    if (!m_rowStarts.empty())
        return false;
    size = static_cast<int>(m_flat.size());
    virtualCount = static_cast<int>(
        std::count_if(m_flat.begin(), m_flat.end(), [](const ExecPoint& p) { return p.colour == 4; }));
    return true;
}

void LayoutModel::AppendVirtualPoints(int count)
{
    if (count <= 0 || !m_rowStarts.empty())
        return;
    ExecPoint blank;
    blank.colour = 4;
    // The point counter does not move for these entries, so they need no lighting command, and
    // StepBack removes them together.
    m_flat.insert(m_flat.end(), size_t(count), blank);
}

WalkPointState LayoutModel::PointWalkState() const
{
    WalkPointState s;
    s.scans = m_params.scans;
    // Past the last group there is no group to read, so only the scan count is filled in.
    if (CursorAtEnd())
        return s;
    const ExecPointGroup& group = m_data.groups[m_cursor.group];
    s.group = group.index;
    s.passLength = group.pointsPerRow;
    s.scans = static_cast<uint16_t>(std::max<size_t>(1, group.rows.size()));
    s.rowStarts = static_cast<uint16_t>(m_cursor.row);
    // The next point follows from the points already in the row: 5 recorded points give number 6.
    const size_t walked = m_cursor.row < group.rows.size() ? group.rows[m_cursor.row].points.size() : 0;
    s.nextPoint = static_cast<uint16_t>(walked + 1);
    return s;
}

LayoutModel::LedChoice LayoutModel::ChooseLed(size_t index, int colour) const
{
    if (index >= m_data.cells.size() || colour < 0 || colour > 2)
        return {};
    const LayoutCell& cell = m_data.cells[index];
    if (!cell.inWorkArea)
        return {};
    // The same fallback as in ApplyPixelDecomposition, so the counts belong to the list the cell's
    // LEDs were copied from.
    const uint16_t variant = cell.variant >= 1 && cell.variant <= 4 ? cell.variant : 1;
    std::vector<LedCountEntry> ofColour;
    for (const LedCountEntry& entry : LedCounts(variant - 1))
        if (entry.colour == colour)
            ofColour.push_back(entry);
    if (ofColour.empty())
        return {};
    // Several LEDs of the colour that are not wired in parallel: only the user can
    // tell which one is lit.
    if (ofColour.size() > 1 || (ofColour.front().count >= 2 && ofColour.front().parallelGroup == 0))
        return {LedChoice::Ask, 0};
    // One red LED in group 0 gives Parallel 0, two in group 3 give Parallel 3, and two in group 0
    // have already given Ask. Ask comes before the dim test, so a cell with one LED walked can
    // still offer its others.
    const auto first = std::find_if(cell.leds.begin(), cell.leds.end(),
                                    [colour](const CellLed& led) { return led.colour == colour; });
    if (first == cell.leds.end() || first->dim == 0)
        return {};  // no such LED in the cell, or walked already
    return {LedChoice::Parallel, ofColour.front().parallelGroup};
}

LayoutModel::PointStep LayoutModel::RecordPointStep(size_t index, int colour, uint16_t parallelGroup,
                                                    std::optional<uint16_t> chosenLed)
{
    // Neither the work area nor the dim state is tested here; ChooseLed does that, so it should be
    // consulted first.
    if (CursorAtEnd() || index >= m_data.cells.size())
        return PointStep::Nothing;
    ExecPointGroup& group = m_data.groups[m_cursor.group];
    if (m_cursor.row >= group.rows.size())
        return PointStep::Nothing;
    LayoutCell& cell = m_data.cells[index];
    const CellLed* walked = nullptr;
    for (CellLed& led : cell.leds) {
        if (!led.visible || led.colour != colour)
            continue;
        // A chosen LED counts only for group 0, where the group number does not tell separately
        // wired LEDs apart. Otherwise the whole parallel group lights together and is designated
        // as one.
        const bool designated = chosenLed && parallelGroup == 0 ? led.indexInCell == *chosenLed
                                                                : led.parallelGroup == parallelGroup;
        if (!designated)
            continue;
        led.dim = 0;
        if (!walked)
            walked = &led;
    }
    // Nothing has been changed up to here if no visible LED matched, so the cursor and row stay
    // valid for another try.
    if (!walked)
        return PointStep::Nothing;
    ExecPointRow& row = group.rows[m_cursor.row];
    ExecPoint p;
    p.column = static_cast<int16_t>(cell.column);
    p.row = static_cast<int16_t>(cell.row);
    p.colour = static_cast<int16_t>(walked->colour);
    p.decomposition = walked->decompositionTag;
    p.channel = chosenLed ? *chosenLed : walked->indexInCell;
    p.reserved = walked->parallelGroup;
    p.variant = cell.variant;
    p.group = group.index;
    p.rowValue = row.value;
    p.positionInRow = static_cast<uint16_t>(row.points.size() + 1);
    row.points.push_back(p);
    cell.ownPicture = 1;
    if (row.points.size() < group.pointsPerRow)
        return PointStep::Recorded;
    // Rows of a group are filled before the next group starts. With 2 groups of 2 rows the cursor
    // goes (0,0), (0,1), (1,0), (1,1).
    if (++m_cursor.row < group.rows.size())
        return PointStep::RowDone;
    m_cursor.row = 0;
    // After the last group the cursor stays one past the end, which CursorAtEnd reports, and
    // further steps then return Nothing.
    if (++m_cursor.group < m_data.groups.size())
        return PointStep::RowDone;
    m_data.walkFinished = true;
    return PointStep::WalkFinished;
}

}  // namespace tesmara
