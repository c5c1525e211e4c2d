/*
 * Tracks the geometry and pointer state of the columns and tells the caller when their look
 * changed. DividerAt and ColumnAt split a shown column into a title part and a narrow divider at
 * its right end, and Hover and BeginResize build on those hit tests. FitName and ResizeTo change
 * widths, and both then call RecomputeLefts so that the places stay in step.
 */
#include "Dunmoray/views/ExplorerHeader.h"

#include <algorithm>

namespace dunmoray {

namespace {

constexpr int kDividerWidth = 2;

}  // namespace

ExplorerHeader::ExplorerHeader(std::vector<std::wstring> titles)
{
    // Pads or cuts the list so that the four indexes below exist.
    titles.resize(4);
    m_columns = {
        {titles[kName], 150, 0, false, true},
        {titles[kPath], 0, 150, false, false},
        {titles[kSize], 0, 150, false, false},
        {titles[kType], 100, 150, false, true},
    };
}

int ExplorerHeader::DividerAt(int x, int y) const
{
    if (y < 0 || y >= kHeight)
        return -1;
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
        const Column& column = m_columns[static_cast<size_t>(c)];
        // A column at 0 with width 150 has its divider at x 148 and 149.
        const int right = column.left + column.width;
        if (column.visible && x >= right - kDividerWidth && x < right)
            return c;
    }
    return -1;
}

int ExplorerHeader::ColumnAt(int x, int y) const
{
    if (y < 0 || y >= kHeight)
        return -1;
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
        const Column& column = m_columns[static_cast<size_t>(c)];
        if (column.visible && x >= column.left && x < column.left + column.width - kDividerWidth)
            return c;
    }
    return -1;
}

void ExplorerHeader::RecomputeLefts()
{
    int left = 0;
    for (Column& column : m_columns) {
        // A hidden column gets a place but adds no width, so the next column starts at the same x.
        column.left = left;
        if (column.visible)
            left += column.width;
    }
}

void ExplorerHeader::FitName(int widestName)
{
    // PaintRow starts names 18 pixels into the column; a widest name of 100 gives a width of 119.
    m_columns[kName].width = widestName + 19;
    RecomputeLefts();
}

bool ExplorerHeader::Hover(int x, int y)
{
    m_dividerColumn = DividerAt(x, y);
    const int hot = m_dividerColumn >= 0 ? -1 : ColumnAt(x, y);
    bool changed = false;
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
        const bool isHot = c == hot;
        changed |= m_columns[static_cast<size_t>(c)].hot != isHot;
        m_columns[static_cast<size_t>(c)].hot = isHot;
    }
    return changed;
}

bool ExplorerHeader::Leave()
{
    m_dividerColumn = -1;
    bool changed = false;
    for (Column& column : m_columns) {
        changed |= column.hot;
        column.hot = false;
    }
    return changed;
}

bool ExplorerHeader::BeginResize(int x, int y, int clientX)
{
    m_lastX = clientX;
    const int divider = DividerAt(x, y);
    if (divider < 0)
        return false;
    m_resizeColumn = divider;
    return true;
}

void ExplorerHeader::ResizeTo(int clientX)
{
    if (m_resizeColumn < 0)
        return;
    Column& column = m_columns[static_cast<size_t>(m_resizeColumn)];
    // Grows by the pointer's step since the last call: width 150 with the pointer going from 149
    // to 160 becomes 161.
    column.width = std::max(1, clientX + column.width - m_lastX);
    m_lastX = clientX;
    RecomputeLefts();
}

bool ExplorerHeader::HighlightHot()
{
    if (m_resizeColumn >= 0)
        return false;
    bool changed = false;
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c)
        if (m_columns[static_cast<size_t>(c)].hot && m_highlighted != c) {
            m_highlighted = c;
            changed = true;
        }
    return changed;
}

}  // namespace dunmoray
