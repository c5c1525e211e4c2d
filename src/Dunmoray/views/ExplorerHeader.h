#pragma once
// The explorer view's column header: its four columns (title, width, place, whether
// shown), the column whose rows are highlighted, the column under the pointer, and a
// divider being dragged to resize its column. Positions are list x coordinates
// (client x plus the horizontal scroll position); the header is kHeight pixels high.

#include <string>
#include <vector>

namespace dunmoray {

class ExplorerHeader {
public:
    static constexpr int kHeight = 20;

    struct Column {
        std::wstring title;
        int width = 0;
        int left = 0;
        bool hot = false;
        bool visible = false;
    };
    enum ColumnId { kName = 0, kPath = 1, kSize = 2, kType = 3 };

    // The titles of Name, Path, Size and Type.
    explicit ExplorerHeader(std::vector<std::wstring> titles);

    const std::vector<Column>& Columns() const { return m_columns; }
    int Highlighted() const { return m_highlighted; }
    // Where the last shown column ends: the width of the list.
    int Right() const { return m_columns[kType].left + m_columns[kType].width; }

    // The column whose divider (its right edge) is at (x, y), or -1.
    int DividerAt(int x, int y) const;
    // The column whose title is at (x, y), or -1.
    int ColumnAt(int x, int y) const;

    // The Name column as wide as its widest name needs.
    void FitName(int widestName);

    // The pointer hovers (x, y): the column under it becomes the hot one (none over a
    // divider). True when a column's look changed.
    bool Hover(int x, int y);
    // The pointer left the view. True when a column's look changed.
    bool Leave();
    bool OverDivider() const { return m_dividerColumn >= 0; }

    // A press at (x, y) on a divider starts resizing its column, followed from the
    // client x `clientX`. True when it did.
    bool BeginResize(int x, int y, int clientX);
    // The resized column follows the pointer to `clientX`.
    void ResizeTo(int clientX);
    void EndResize() { m_resizeColumn = -1; }
    bool Resizing() const { return m_resizeColumn >= 0; }

    // A release outside a resize highlights the hot column. True when that changed it.
    bool HighlightHot();

private:
    void RecomputeLefts();

    std::vector<Column> m_columns;
    int m_highlighted = kName;
    int m_resizeColumn = -1;
    int m_dividerColumn = -1;
    int m_lastX = 0;
};

}  // namespace dunmoray
