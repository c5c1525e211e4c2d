/*
 * Keeps the cells, sizes, selection and focus of a grid consistent and notifies listeners when
 * something drawn changes. Cells lie in one vector at row * m_columns + column, beside one height
 * per row and one width per column, so a change of a count must adjust these vectors together.
 * Setters of anything drawn end in Changed, which calls the listeners or, while redraw is off,
 * notes that a call is due. Mouse positions become cells through CellAt; Press, DragTo and Release
 * then share m_focus, m_anchor and m_dragging to build the selection.
 */
#include "common/widgets/GridModel.h"

namespace gridkit {

void GridModel::AddChangeListener(std::function<void()> listener)
{
    m_listeners.push_back(std::move(listener));
}

// The switch does not count nested calls: a single SetRedraw(true) ends any number of earlier
// SetRedraw(false) calls.
void GridModel::SetRedraw(bool on)
{
    m_redraw = on;
    if (on && m_pending)
        Changed();
}

void GridModel::Changed()
{
    if (!m_redraw) {
        m_pending = true;
        return;
    }
    // Cleared before the listeners run, so a change that a listener makes with redraw off stays
    // noted for later.
    m_pending = false;
    for (const auto& listener : m_listeners)
        listener();
}

// The owner's callback runs at once even while redraw is off; the view notification alone is held
// back.
void GridModel::SelectionChanged()
{
    if (onSelectionChanged)
        onSelectionChanged();
    Changed();
}

void GridModel::SetRowCount(int rows)
{
    rows = std::max(rows, 0);
    // Cells are stored row after row, so rows added or removed at the end leave the index of every
    // remaining cell as it was.
    m_cells.resize(static_cast<size_t>(rows) * static_cast<size_t>(m_columns));
    m_heights.resize(static_cast<size_t>(rows), m_defaultHeight);
    m_rows = rows;
    std::erase_if(m_selected, [rows](const auto& cell) { return cell.first >= rows; });
    if (m_focus.row >= rows)
        m_focus = {};
    Changed();
}

void GridModel::SetColumnCount(int columns)
{
    columns = std::max(columns, 0);
    // A new column count changes the index of cells in later rows, so the vector is rebuilt
    // instead of resized. Going from 3 to 4 columns, cell (1, 0) moves from index 3 to index 4.
    std::vector<Cell> cells(static_cast<size_t>(m_rows) * static_cast<size_t>(columns));
    const int kept = std::min(columns, m_columns);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < kept; ++c)
            cells[static_cast<size_t>(r * columns + c)] = std::move(m_cells[static_cast<size_t>(r * m_columns + c)]);
    m_cells = std::move(cells);
    m_widths.resize(static_cast<size_t>(columns), m_defaultWidth);
    m_columns = columns;
    std::erase_if(m_selected, [columns](const auto& cell) { return cell.second >= columns; });
    if (m_focus.column >= columns)
        m_focus = {};
    Changed();
}

void GridModel::SetFixedRowCount(int rows)
{
    // The count is stored uncapped and FixedRowCount limits it on reading, so 2 fixed rows set on
    // an empty grid take effect once rows are added.
    m_fixedRows = std::max(rows, 0);
    std::erase_if(m_selected, [this](const auto& cell) { return IsFixed({cell.first, cell.second}); });
    Changed();
}

void GridModel::SetFixedColumnCount(int columns)
{
    m_fixedColumns = std::max(columns, 0);
    std::erase_if(m_selected, [this](const auto& cell) { return IsFixed({cell.first, cell.second}); });
    Changed();
}

bool GridModel::IsValid(CellId cell) const
{
    return cell.row >= 0 && cell.column >= 0 && cell.row < m_rows && cell.column < m_columns;
}

bool GridModel::IsFixed(CellId cell) const
{
    return IsValid(cell) && (cell.row < FixedRowCount() || cell.column < FixedColumnCount());
}

// The pointer leads into m_cells and is good until the next change of the row or column count.
// Null stands for a cell outside the grid, which the setters turn into false.
Cell* GridModel::Find(CellId cell)
{
    return IsValid(cell) ? &m_cells[static_cast<size_t>(cell.row * m_columns + cell.column)] : nullptr;
}

const Cell& GridModel::At(CellId cell) const
{
    // Static, so that the reference returned for a cell outside the grid stays valid after the
    // call.
    static const Cell kEmpty;
    return IsValid(cell) ? m_cells[static_cast<size_t>(cell.row * m_columns + cell.column)] : kEmpty;
}

bool GridModel::SetText(CellId cell, const std::wstring& text)
{
    Cell* c = Find(cell);
    if (!c)
        return false;
    c->text = text;
    Changed();
    return true;
}

bool GridModel::SetFormat(CellId cell, uint32_t textFormat)
{
    Cell* c = Find(cell);
    if (!c)
        return false;
    c->format = textFormat;
    Changed();
    return true;
}

bool GridModel::SetBackground(CellId cell, COLORREF colour)
{
    Cell* c = Find(cell);
    if (!c)
        return false;
    c->hasBackground = true;
    // Keeps the low 24 bits: 0xFF123456 is stored as 0x123456. The separate flag lets 0 be a
    // colour like any other.
    c->background = colour & 0xFFFFFF;
    Changed();
    return true;
}

bool GridModel::ClearBackground(CellId cell)
{
    Cell* c = Find(cell);
    if (!c)
        return false;
    c->hasBackground = false;
    Changed();
    return true;
}

bool GridModel::SetForeground(CellId cell, COLORREF colour)
{
    Cell* c = Find(cell);
    if (!c)
        return false;
    c->hasForeground = true;
    c->foreground = colour & 0xFFFFFF;
    Changed();
    return true;
}

bool GridModel::SetReadOnly(CellId cell, bool readOnly)
{
    Cell* c = Find(cell);
    if (!c)
        return false;
    // No notification, because the mark does not affect how a cell is drawn.
    c->readOnly = readOnly;
    return true;
}

bool GridModel::SetData(CellId cell, intptr_t data)
{
    Cell* c = Find(cell);
    if (!c)
        return false;
    c->data = data;
    return true;
}

// A cell outside the grid counts as read-only, so CommitEdit can refuse it with this one test.
bool GridModel::IsReadOnly(CellId cell) const
{
    return !IsValid(cell) || IsFixed(cell) || At(cell).readOnly;
}

COLORREF GridModel::Background(CellId cell) const
{
    const Cell& c = At(cell);
    if (c.hasBackground)
        return c.background;
    return IsFixed(cell) ? m_fixedBackground : m_normalBackground;
}

COLORREF GridModel::Foreground(CellId cell) const
{
    const Cell& c = At(cell);
    return c.hasForeground ? c.foreground : m_textColour;
}

void GridModel::SetFixedBackground(COLORREF colour)
{
    m_fixedBackground = colour & 0xFFFFFF;
    Changed();
}

void GridModel::SetNormalBackground(COLORREF colour)
{
    m_normalBackground = colour & 0xFFFFFF;
    Changed();
}

void GridModel::SetTextColour(COLORREF colour)
{
    m_textColour = colour & 0xFFFFFF;
    Changed();
}

void GridModel::SetGridBackground(COLORREF colour)
{
    m_gridBackground = colour & 0xFFFFFF;
    Changed();
}

void GridModel::SetGridLineColour(COLORREF colour)
{
    m_gridLines = colour & 0xFFFFFF;
    Changed();
}

void GridModel::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= m_rows)
        return;
    m_heights[static_cast<size_t>(row)] = std::max(height, 0);
    Changed();
}

void GridModel::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= m_columns)
        return;
    m_widths[static_cast<size_t>(column)] = std::max(width, 0);
    Changed();
}

void GridModel::SetDefaultCellSize(int width, int height)
{
    m_defaultWidth = std::max(width, 0);
    m_defaultHeight = std::max(height, 0);
}

int GridModel::RowHeight(int row) const
{
    return row >= 0 && row < m_rows ? m_heights[static_cast<size_t>(row)] : 0;
}

int GridModel::ColumnWidth(int column) const
{
    return column >= 0 && column < m_columns ? m_widths[static_cast<size_t>(column)] : 0;
}

int GridModel::TotalWidth() const
{
    int total = 0;
    for (int w : m_widths)
        total += w;
    return total;
}

int GridModel::TotalHeight() const
{
    int total = 0;
    for (int h : m_heights)
        total += h;
    return total;
}

// Adds up the sizes before the cell, so the cost grows with its row and column. With the default
// 64 x 20 cells, cell (1, 2) starts at x = 128, y = 20.
PixelRect GridModel::CellRect(CellId cell) const
{
    if (!IsValid(cell))
        return {};
    PixelRect rect;
    for (int c = 0; c < cell.column; ++c)
        rect.x += m_widths[static_cast<size_t>(c)];
    for (int r = 0; r < cell.row; ++r)
        rect.y += m_heights[static_cast<size_t>(r)];
    rect.width = m_widths[static_cast<size_t>(cell.column)];
    rect.height = m_heights[static_cast<size_t>(cell.row)];
    return rect;
}

CellId GridModel::CellAt(int x, int y) const
{
    if (x < 0 || y < 0)
        return {};
    CellId cell;
    for (int c = 0, left = 0; c < m_columns; ++c) {
        left += m_widths[static_cast<size_t>(c)];
        // A cell owns its left edge but not its right one: with widths of 64, x = 63 is column 0
        // and x = 64 is column 1. A column of width 0 is passed over, as it does not move the
        // edge.
        if (x < left) {
            cell.column = c;
            break;
        }
    }
    for (int r = 0, top = 0; r < m_rows; ++r) {
        top += m_heights[static_cast<size_t>(r)];
        if (y < top) {
            cell.row = r;
            break;
        }
    }
    // Beyond the last column or row one half stays -1; the result is then reset as a whole, so
    // callers don't get a row without a column.
    return cell.IsValid() ? cell : CellId{};
}

void GridModel::AutoSize(const std::function<std::pair<int, int>(const Cell&)>& measure)
{
    // Starting from 0 rather than from the present sizes lets columns and rows shrink as well as
    // grow.
    std::vector<int> widths(static_cast<size_t>(m_columns), 0);
    std::vector<int> heights(static_cast<size_t>(m_rows), 0);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c) {
            const auto [w, h] = measure(At({r, c}));
            widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], w);
            heights[static_cast<size_t>(r)] = std::max(heights[static_cast<size_t>(r)], h);
        }
    m_widths = std::move(widths);
    m_heights = std::move(heights);
    Changed();
}

void GridModel::SetSelectedRange(const CellRange& range)
{
    m_selected.clear();
    // The range is cut to the normal cells: rows 0..5 in a grid of 4 rows with 1 fixed row select
    // rows 1..3. An invalid range just empties the selection, and the notification follows either
    // way.
    if (range.IsValid())
        for (int r = std::max(range.top, FixedRowCount()); r <= std::min(range.bottom, m_rows - 1); ++r)
            for (int c = std::max(range.left, FixedColumnCount()); c <= std::min(range.right, m_columns - 1); ++c)
                m_selected.insert({r, c});
    SelectionChanged();
}

void GridModel::ClearSelection()
{
    m_selected.clear();
    SelectionChanged();
}

// After Ctrl presses the range can hold cells that are not selected: (1, 1) and (3, 2) give rows
// 1..3 and columns 1..2, six cells for two selected.
CellRange GridModel::SelectedRange() const
{
    if (m_selected.empty())
        return {};
    CellRange range{m_selected.begin()->first, m_selected.begin()->second, m_selected.begin()->first,
                    m_selected.begin()->second};
    for (const auto& [r, c] : m_selected) {
        range.top = std::min(range.top, r);
        range.bottom = std::max(range.bottom, r);
        range.left = std::min(range.left, c);
        range.right = std::max(range.right, c);
    }
    return range;
}

bool GridModel::IsSelected(CellId cell) const
{
    return m_selected.count({cell.row, cell.column}) != 0;
}

void GridModel::SetFocusCell(CellId cell)
{
    m_focus = IsValid(cell) ? cell : CellId{};
    // The anchor moves along, so a later Shift press extends from this cell. The selection itself
    // stays as it is.
    m_anchor = m_focus;
    Changed();
}

void GridModel::SelectRectangle(CellId from, CellId to)
{
    SetSelectedRange({std::min(from.row, to.row), std::min(from.column, to.column), std::max(from.row, to.row),
                      std::max(from.column, to.column)});
}

void GridModel::Press(int x, int y, MouseButton button, Modifiers modifiers)
{
    const CellId cell = CellAt(x, y);
    // Reset before any test, so a press on a header or outside the cells also ends a drag still
    // under way.
    m_dragging = false;
    if (!cell.IsValid() || IsFixed(cell))
        return;
    if (button == MouseButton::Right) {
        // A right press keeps a selection it falls into, as a context menu expects.
        if (!IsSelected(cell)) {
            m_selected = {{cell.row, cell.column}};
            m_focus = m_anchor = cell;
            SelectionChanged();
        }
        return;
    }
    if (modifiers.control) {
        // erase returns 0 when the cell was not selected, and the cell is then added. Ctrl is
        // tested before Shift, so it wins when both are held, and it starts no drag.
        if (!m_selected.erase({cell.row, cell.column}))
            m_selected.insert({cell.row, cell.column});
        m_focus = m_anchor = cell;
        SelectionChanged();
        return;
    }
    if (modifiers.shift && m_anchor.IsValid()) {
        // SelectRectangle runs the owner's callback, which may call SetFocusCell and so move the
        // anchor. The copy puts it back, keeping the fixed corner for the next Shift press or
        // drag.
        const CellId anchor = m_anchor;
        SelectRectangle(anchor, cell);
        m_focus = cell;
        m_anchor = anchor;
        m_dragging = true;
        // SelectRectangle notified the views before the focus moved; this second call lets them
        // draw it in its new cell.
        Changed();
        return;
    }
    m_selected = {{cell.row, cell.column}};
    m_focus = m_anchor = cell;
    m_dragging = true;
    SelectionChanged();
}

void GridModel::DragTo(int x, int y)
{
    if (!m_dragging || !m_anchor.IsValid())
        return;
    CellId cell = CellAt(x, y);
    if (!cell.IsValid() || IsFixed(cell))
        return;
    // Moves inside the cell already reached are ignored, which spares a notification for each
    // pixel. Over headers or outside the cells the last rectangle stays.
    if (!(cell == m_focus)) {
        const CellId anchor = m_anchor;
        SelectRectangle(anchor, cell);
        m_focus = cell;
        m_anchor = anchor;
        Changed();
    }
}

void GridModel::Release(int x, int y, MouseButton button)
{
    // The drag ends before the callback runs, so a DragTo called from it has no effect.
    m_dragging = false;
    if (onClick)
        onClick(CellAt(x, y), button);
}

void GridModel::Click(int x, int y, MouseButton button, Modifiers modifiers)
{
    Press(x, y, button, modifiers);
    Release(x, y, button);
}

bool GridModel::CommitEdit(CellId cell, const std::wstring& text)
{
    if (IsReadOnly(cell))
        return false;
    // Cannot fail here, since IsReadOnly has refused cells outside the grid. The views are
    // notified before onEdited, and the owner finds the new text already stored.
    SetText(cell, text);
    if (onEdited)
        onEdited(cell);
    return true;
}

}  // namespace gridkit
