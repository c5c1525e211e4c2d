// The explorer model's mouse handling: presses and releases on rows and the header,
// the rubber band, column resizing, dragging the selection and the cursor it shows.
#include "Dunmoray/views/ExplorerViewModel.h"

#include "Dunmoray/views/ExplorerViewModelShared.h"

#include <algorithm>

namespace dunmoray {

namespace {

using explorer_model::kHorizontalStep;

bool Intersects(const ExplorerViewModel::Band& a, int left, int top, int right, int bottom)
{
    return a.left < right && left < a.right && a.top < bottom && top < a.bottom;
}

}  // namespace

void ExplorerViewModel::ClearMouseState()
{
    m_pressedOnRow = false;
    m_dragging = false;
    m_capture = false;
    m_resizeColumn = -1;
    m_pressKeys = {};
}

void ExplorerViewModel::LeftDown(int x, int y, Modifiers keys)
{
    m_renameTimerArmed = false;
    m_renameTimer = false;
    m_pendingRename = false;
    m_pressX = x;
    m_pressY = y;
    m_lastX = x;
    if (const int divider = HeaderDivider(x, y); divider >= 0) {
        m_resizeColumn = divider;
        m_capture = true;
        return;
    }
    if (HeaderColumn(x, y) >= 0)
        return;  // a press on a column title only highlights it at the release

    m_pressKeys = keys;
    ExplorerItem* anchor = m_focus;
    ExplorerItem* hit = HitRow(x, y);
    if (hit) {
        m_focus = hit;
        m_pressedOnRow = true;
        if (keys.ctrl && keys.shift) {
            SelectRange(anchor ? anchor : hit, hit);
        } else if (keys.ctrl) {
            // the release toggles
        } else if (keys.shift) {
            if (anchor && anchor != hit) {
                UnselectAll();
                SelectRange(anchor, hit);
            } else {
                hit->SetSelected(true);
            }
        } else if (hit->IsSelected()) {
            m_pendingRename = true;
        } else {
            UnselectAll();
            hit->SetSelected(true);
        }
    } else {
        if (!keys.ctrl && !keys.shift) {
            UnselectAll();
            m_focus = nullptr;
        }
        m_capture = true;
        m_band = true;
        m_bandStartX = m_bandX = x;
        m_bandStartY = m_bandY = std::max(y, kHeaderHeight);
        m_bandStartH = m_hpos;
        m_bandStartV = m_vpos;
    }
    if (!m_focus && !m_rows.empty())
        m_focus = m_rows.front().get();
    Redraw();
}

void ExplorerViewModel::LeftUp(int, int)
{
    m_capture = false;
    if (m_pressedOnRow && !m_pressKeys.shift && m_focus) {
        if (m_pressKeys.ctrl) {
            m_focus->SetSelected(!m_focus->IsSelected());
        } else if (!m_focus->IsSelected()) {
            UnselectAll();
            m_focus->SetSelected(true);
        } else if (m_pendingRename) {
            for (const auto& row : m_rows)
                if (row.get() != m_focus)
                    row->SetSelected(false);
        }
    }
    m_band = false;
    ApplyHeaderRelease();
    if (m_resizeColumn < 0 && m_pressedOnRow && m_pendingRename && m_focus) {
        m_renameTimer = true;
        m_renameTimerArmed = true;
    }
    EndDrag();
    ClearMouseState();
    Redraw();
}

void ExplorerViewModel::RightDown(int x, int y, Modifiers keys)
{
    m_renameTimerArmed = false;
    m_renameTimer = false;
    m_pendingRename = false;
    m_pressX = x;
    m_pressY = y;
    m_pressKeys = keys;
    if (ExplorerItem* hit = HitRow(x, y)) {
        m_focus = hit;
        m_pressedOnRow = true;
        if (!hit->IsSelected()) {
            UnselectAll();
            hit->SetSelected(true);
        }
    } else if (y >= kHeaderHeight) {
        UnselectAll();
        m_capture = true;
        m_band = true;
        m_bandStartX = m_bandX = x;
        m_bandStartY = m_bandY = y;
        m_bandStartH = m_hpos;
        m_bandStartV = m_vpos;
    }
    Redraw();
}

void ExplorerViewModel::RightUp(int x, int y, int screenX, int screenY)
{
    m_band = false;
    ApplyHeaderRelease();
    EndDrag();
    ClearMouseState();
    Redraw();
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        ForEachReceiver([&](IExplorerNofity& r) { r.OnExplorerContextMenu(screenX, screenY, &m_current); });
}

void ExplorerViewModel::DoubleClick(int x, int y)
{
    m_doubleClick = true;
    if (HeaderDivider(x, y) == kName) {
        FitNameColumn();
        return;
    }
    if (ExplorerItem* hit = HitRow(x, y)) {
        IProperty* object = hit->object;
        ForEachReceiver([&](IExplorerNofity& r) { r.OnQuickSetting(object); });
    }
}

void ExplorerViewModel::UpdateBand(int x, int y, Modifiers keys)
{
    if (y < kHeaderHeight && m_vNeeded)
        m_vpos = std::max(0, m_vpos - kRowHeight);
    else if (y >= m_height && m_vNeeded)
        m_vpos += kRowHeight;
    if (x <= 0 && m_hNeeded)
        m_hpos = std::max(0, m_hpos - kHorizontalStep);
    else if (x >= m_width && m_hNeeded)
        m_hpos += kHorizontalStep;
    ClampScroll();
    m_bandX = std::clamp(x, 0, m_width);
    m_bandY = std::clamp(y, kHeaderHeight, std::max(kHeaderHeight, m_height));
    const Band band = *RubberBand();
    for (const auto& row : m_rows) {
        // The band is in list coordinates with the header kept (rows from y 20).
        const bool inside = Intersects(band, row->x, row->y + kHeaderHeight, row->x + row->nameWidth,
                                       row->y + 2 * kHeaderHeight);
        if (inside)
            row->SetSelected(true);
        else if (!keys.ctrl && !keys.shift)
            row->SetSelected(false);
    }
}

std::optional<ExplorerViewModel::Band> ExplorerViewModel::RubberBand() const
{
    if (!m_band)
        return std::nullopt;
    const int x0 = m_bandStartX + m_bandStartH;
    const int y0 = m_bandStartY + m_bandStartV;
    const int x1 = m_bandX + m_hpos;
    const int y1 = m_bandY + m_vpos;
    return Band {std::max(0, std::min(x0, x1)), std::max(0, std::min(y0, y1)), std::max(0, std::max(x0, x1)),
                 std::max(0, std::max(y0, y1))};
}

void ExplorerViewModel::MouseMove(int x, int y, Modifiers keys)
{
    if (m_resizeColumn >= 0) {
        Column& column = m_columns[static_cast<size_t>(m_resizeColumn)];
        column.width = std::max(1, x + column.width - m_lastX);
        m_lastX = x;
        RecomputeLefts();
        UpdateScrollBars();
        Redraw();
        return;
    }
    if (m_band) {
        UpdateBand(x, y, keys);
        Redraw();
        return;
    }
    if (m_pressedOnRow) {
        if (!m_dragging && (x != m_pressX || y != m_pressY)) {
            if (m_pressKeys.ctrl && !m_pressKeys.shift && m_focus)
                m_focus->SetSelected(true);
            m_dragging = true;
            m_capture = true;
        }
        if (m_dragging) {
            const bool inside = x >= 0 && y >= 0 && x < m_width && y < m_height;
            ExplorerItem* target = nullptr;
            const int h = m_hpos, v = m_vpos;
            if (inside) {
                ExplorerItem* hit = HitRow(x, y);
                target = hit && !hit->IsSelected() ? hit : nullptr;
                if (y <= kHeaderHeight && m_vNeeded)
                    m_vpos = std::max(0, m_vpos - kRowHeight);
                else if (y >= m_height - 36 && m_vNeeded)
                    m_vpos += kRowHeight;
                if (x <= 20 && m_hNeeded)
                    m_hpos = std::max(0, m_hpos - kHorizontalStep);
                else if (x >= m_width - 36 && m_hNeeded)
                    m_hpos += kHorizontalStep;
                ClampScroll();
                m_cursorState = keys.ctrl || keys.shift ? 1 : 0;
            }
            if (target != m_dropTarget || h != m_hpos || v != m_vpos) {
                m_dropTarget = target;
                Redraw();
            }
        }
        return;
    }
    // Hovering the header: the resize cursor over a divider, the hot column elsewhere.
    m_dividerColumn = HeaderDivider(x, y);
    const int hot = m_dividerColumn >= 0 ? -1 : HeaderColumn(x, y);
    bool changed = false;
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
        const bool isHot = c == hot;
        changed |= m_columns[static_cast<size_t>(c)].hot != isHot;
        m_columns[static_cast<size_t>(c)].hot = isHot;
    }
    if (changed)
        Redraw();
}

void ExplorerViewModel::DragOverWindow(intptr_t window, int screenX, int screenY, Modifiers keys)
{
    if (!m_dragging)
        return;
    if (m_dropTarget) {
        m_dropTarget = nullptr;
        Redraw();
    }
    bool refused = false;
    ForEachReceiver([&](IExplorerNofity& r) {
        if (r.GetEditorWindow() != window)
            return;
        int result = -1;
        r.QueryValue(&m_current, screenX, screenY, &result);
        refused = refused || result == -1;
    });
    m_cursorState = refused ? 2 : (keys.ctrl || keys.shift ? 1 : 0);
}

void ExplorerViewModel::MouseLeave()
{
    m_dividerColumn = -1;
    bool changed = false;
    for (Column& column : m_columns) {
        changed |= column.hot;
        column.hot = false;
    }
    if (changed)
        Redraw();
}

void ExplorerViewModel::EndDrag()
{
    if (!m_dragging)
        return;
    m_dragging = false;
    if (m_dropTarget) {
        m_dropTarget = nullptr;
        Redraw();
    }
}

ExplorerViewModel::Cursor ExplorerViewModel::CurrentCursor() const
{
    if (m_dragging)
        return m_cursorState == 2 ? Cursor::NoDrop : (m_cursorState == 1 ? Cursor::Copy : Cursor::Move);
    if (m_dividerColumn >= 0 || m_resizeColumn >= 0)
        return Cursor::Resize;
    return Cursor::Arrow;
}

}  // namespace dunmoray
