#pragma once
// The cells of a grid control without any widget: a rectangle of rows and columns of
// which the first few rows and columns are fixed (headers), each cell with a text, its
// text format, a background and a text colour, a read-only mark and one data value
// that the owner attaches; row heights and column widths in pixels; the selected cells
// and the focus cell. GridView shows a model and GridPainter draws one into an image,
// so everything a user does to a grid can be driven and checked here with plain numbers.
//
// Pixel coordinates are the grid's own: (0, 0) is the top left of cell (0, 0), whatever
// the view has scrolled. A position outside every cell is cell (-1, -1), as the click
// notification reports it.
//
// Selection follows the mouse as a grid control's does: a press on a normal cell selects
// that cell and makes it the focus cell, a drag or a press with Shift selects the
// rectangle from the focus cell, a press with Ctrl adds or removes one cell. Fixed cells
// are never selected; a press on one, or outside the cells, leaves the selection alone.
// The click notification comes on release, with the cell under the pointer then.

#include "platform/Types.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace gridkit {

// Text format flags: the values of the system's text-drawing flags, so formats written
// for the original grid keep their meaning. Left and top are 0.
namespace format {
constexpr uint32_t kCenter = 0x1;
constexpr uint32_t kRight = 0x2;
constexpr uint32_t kVCenter = 0x4;
constexpr uint32_t kBottom = 0x8;
constexpr uint32_t kWordBreak = 0x10;
constexpr uint32_t kSingleLine = 0x20;
constexpr uint32_t kEndEllipsis = 0x8000;
constexpr uint32_t kRtlReading = 0x20000;  // accepted; left-to-right texts draw as without it
}  // namespace format

struct CellId {
    int row = -1;
    int column = -1;
    bool IsValid() const { return row >= 0 && column >= 0; }
    friend bool operator==(const CellId&, const CellId&) = default;
};

// Rows top..bottom and columns left..right, inclusive; all -1 when empty.
struct CellRange {
    int top = -1;
    int left = -1;
    int bottom = -1;
    int right = -1;
    bool IsValid() const { return top >= 0 && left >= 0 && bottom >= top && right >= left; }
    bool Contains(CellId cell) const
    {
        return IsValid() && cell.row >= top && cell.row <= bottom && cell.column >= left && cell.column <= right;
    }
    friend bool operator==(const CellRange&, const CellRange&) = default;
};

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

enum class MouseButton { Left, Right };

struct Modifiers {
    bool shift = false;
    bool control = false;
};

struct Cell {
    std::wstring text;
    uint32_t format = format::kCenter | format::kVCenter | format::kSingleLine;
    bool hasBackground = false;  // otherwise the default of its kind (fixed or normal)
    COLORREF background = 0;
    bool hasForeground = false;
    COLORREF foreground = 0;
    bool readOnly = false;
    intptr_t data = 0;
};

class GridModel {
public:
    GridModel() = default;
    GridModel(const GridModel&) = delete;
    GridModel& operator=(const GridModel&) = delete;

    // Owner's notifications. A click reports the cell under the pointer on release,
    // (-1, -1) outside the cells; an edit reports a cell whose text the user changed.
    std::function<void(CellId, MouseButton)> onClick;
    std::function<void()> onSelectionChanged;
    std::function<void(CellId)> onEdited;
    // Views: something they show changed (sizes, texts, colours, selection). Several
    // listeners may listen; while redraw is off they hear nothing.
    void AddChangeListener(std::function<void()> listener);
    // Off: changes are gathered; on again: one notification when anything changed.
    void SetRedraw(bool on);

    // Sizes keep the cells that stay; new cells are empty with default sizes. The fixed
    // counts are capped by the row and column counts.
    void SetRowCount(int rows);
    void SetColumnCount(int columns);
    void SetFixedRowCount(int rows);
    void SetFixedColumnCount(int columns);
    int RowCount() const { return m_rows; }
    int ColumnCount() const { return m_columns; }
    int FixedRowCount() const { return std::min(m_fixedRows, m_rows); }
    int FixedColumnCount() const { return std::min(m_fixedColumns, m_columns); }
    bool IsValid(CellId cell) const;
    bool IsFixed(CellId cell) const;

    // Cell contents. Setters on a cell outside the grid do nothing and return false.
    bool SetText(CellId cell, const std::wstring& text);
    bool SetFormat(CellId cell, uint32_t textFormat);
    bool SetBackground(CellId cell, COLORREF colour);
    bool ClearBackground(CellId cell);
    bool SetForeground(CellId cell, COLORREF colour);
    bool SetReadOnly(CellId cell, bool readOnly);
    bool SetData(CellId cell, intptr_t data);
    // A cell outside the grid reads as an empty cell.
    const Cell& At(CellId cell) const;
    std::wstring Text(CellId cell) const { return At(cell).text; }
    intptr_t Data(CellId cell) const { return At(cell).data; }
    // Fixed cells are always read-only.
    bool IsReadOnly(CellId cell) const;
    // The colours the cell is drawn in: its own, else the default of its kind.
    COLORREF Background(CellId cell) const;
    COLORREF Foreground(CellId cell) const;

    // Defaults: background of fixed cells (and the corner), of normal cells, the text
    // colour, the grid's own background beyond the cells and its lines.
    void SetFixedBackground(COLORREF colour);
    void SetNormalBackground(COLORREF colour);
    void SetTextColour(COLORREF colour);
    void SetGridBackground(COLORREF colour);
    void SetGridLineColour(COLORREF colour);
    COLORREF GridBackground() const { return m_gridBackground; }
    COLORREF GridLineColour() const { return m_gridLines; }

    // Sizes in pixels (negative values count as 0).
    void SetRowHeight(int row, int height);
    void SetColumnWidth(int column, int width);
    // For rows and columns made later.
    void SetDefaultCellSize(int width, int height);
    int RowHeight(int row) const;
    int ColumnWidth(int column) const;
    int TotalWidth() const;
    int TotalHeight() const;
    PixelRect CellRect(CellId cell) const;
    CellId CellAt(int x, int y) const;
    // Makes every column as wide and every row as high as its widest and highest cell
    // needs; `measure` gives the pixels a cell's text takes (margins included).
    void AutoSize(const std::function<std::pair<int, int>(const Cell&)>& measure);

    // The selection: the cells themselves and their bounding range.
    void SetSelectedRange(const CellRange& range);
    void ClearSelection();
    CellRange SelectedRange() const;
    bool IsSelected(CellId cell) const;
    size_t SelectedCount() const { return m_selected.size(); }
    // An invalid cell clears the focus.
    void SetFocusCell(CellId cell);
    CellId FocusCell() const { return m_focus; }

    // What the user does, in grid pixels (the view translates its scrolling).
    void Press(int x, int y, MouseButton button, Modifiers modifiers = {});
    void DragTo(int x, int y);
    void Release(int x, int y, MouseButton button);
    void Click(int x, int y, MouseButton button = MouseButton::Left, Modifiers modifiers = {});
    // The user typed a new text into a cell: refused (false) for read-only cells and
    // cells outside the grid; otherwise stored and reported with onEdited.
    bool CommitEdit(CellId cell, const std::wstring& text);

private:
    Cell* Find(CellId cell);
    void Changed();
    void SelectionChanged();
    void SelectRectangle(CellId from, CellId to);

    int m_rows = 0;
    int m_columns = 0;
    int m_fixedRows = 0;
    int m_fixedColumns = 0;
    std::vector<Cell> m_cells;  // row after row
    std::vector<int> m_heights;
    std::vector<int> m_widths;
    int m_defaultWidth = 64;
    int m_defaultHeight = 20;
    COLORREF m_fixedBackground = 0xC0C0C0;
    COLORREF m_normalBackground = 0xFFFFFF;
    COLORREF m_textColour = 0x000000;
    COLORREF m_gridBackground = 0xFFFFFF;
    COLORREF m_gridLines = 0xC0C0C0;
    std::set<std::pair<int, int>> m_selected;
    CellId m_focus;
    CellId m_anchor;
    bool m_dragging = false;
    bool m_redraw = true;
    bool m_pending = false;
    std::vector<std::function<void()>> m_listeners;
};

}  // namespace gridkit
