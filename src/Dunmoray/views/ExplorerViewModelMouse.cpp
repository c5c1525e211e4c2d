// The explorer model's mouse handling: presses and releases on rows and the header,
// the rubber band, column resizing, dragging the selection and the cursor it shows.
#include "Dunmoray/views/ExplorerViewModel.h"

#include "Dunmoray/views/ExplorerViewModelShared.h"

#include <algorithm>

namespace dunmoray {

namespace {

using explorer_model::kHorizontalStep;

// The strict comparisons mean that rectangles sharing only an edge do not meet: a band that ends
// at y 40 misses a row whose top is 40.
bool Intersects(const ExplorerViewModel::Band& a, int left, int top, int right, int bottom)
{
    return a.left < right && left < a.right && a.top < bottom && top < a.bottom;
}

}  // namespace

// Both release handlers call this after reading the press state, because it wipes what they decide
// by. The focused row and the rename state are left alone, so a rename timer just started by
// LeftUp is not touched here.
void ExplorerViewModel::ClearMouseState()
{
    m_pressedOnRow = false;
    m_dragging = false;
    m_capture = false;
    m_header.EndResize();
    m_pressKeys = {};
}

// The header is tried before the rows, and a divider before a title. Header tests take x with the
// horizontal scroll added, while HitRow takes the plain window position.
void ExplorerViewModel::LeftDown(int x, int y, Modifiers keys)
{
    m_rename.CallOff();
    m_pressX = x;
    m_pressY = y;
    const int lx = x + m_scroll.HorizontalPosition();
    // The plain x goes along as the starting point because MouseMove later passes ResizeTo a plain
    // x as well.
    if (m_header.BeginResize(lx, y, x)) {
        m_capture = true;
        return;
    }
    if (m_header.ColumnAt(lx, y) >= 0)
        return;  // a press on a column title only highlights it at the release

    m_pressKeys = keys;
    // The old focus is the fixed end of a Shift range, so it must be read before the hit row
    // replaces it.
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
            // Shift alone replaces the selection with the range from the anchor. On the anchor
            // itself, or without one, it only adds the row and clears nothing.
            if (anchor && anchor != hit) {
                UnselectAll();
                SelectRange(anchor, hit);
            } else {
                hit->SetSelected(true);
            }
        } else if (hit->IsSelected()) {
            // A press on a selected row leaves the whole selection standing so that it can be
            // dragged. LeftUp narrows it to this row.
            m_rename.Ask();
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
        // A press beside the titles but at header height starts the band at the header's lower
        // edge.
        m_band.Begin(x, std::max(y, kHeaderHeight), m_scroll.HorizontalPosition(), m_scroll.VerticalPosition());
    }
    // While there are rows one of them has the focus after a press, which gives the next Shift
    // range its anchor. The row is not selected by this.
    if (!m_focus && !m_rows.empty())
        m_focus = m_rows.front().get();
    Redraw();
}

// Completes what LeftDown postponed: the Ctrl toggle, and narrowing a selection that was pressed
// on.
void ExplorerViewModel::LeftUp(int, int)
{
    m_capture = false;
    if (m_pressedOnRow && !m_pressKeys.shift && m_focus) {
        if (m_pressKeys.ctrl) {
            m_focus->SetSelected(!m_focus->IsSelected());
        } else if (!m_focus->IsSelected()) {
            UnselectAll();
            m_focus->SetSelected(true);
        } else if (m_rename.Pending()) {
            // With rows 1 to 3 selected, a plain click on row 2 leaves only row 2.
            for (const auto& row : m_rows)
                if (row.get() != m_focus)
                    row->SetSelected(false);
        }
    }
    m_band.End();
    ApplyHeaderRelease();
    if (!m_header.Resizing() && m_pressedOnRow && m_rename.Pending() && m_focus)
        m_rename.StartTimer();
    // This has to precede ClearMouseState, which resets m_dragging. EndDrag would then return
    // early and leave m_dropTarget set.
    EndDrag();
    ClearMouseState();
    Redraw();
}

// A right press on a selected row keeps the selection, so the context menu applies to all of it.
// Modifier keys do not change what is selected here.
void ExplorerViewModel::RightDown(int x, int y, Modifiers keys)
{
    m_rename.CallOff();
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
        m_band.Begin(x, y, m_scroll.HorizontalPosition(), m_scroll.VerticalPosition());
    }
    Redraw();
}

void ExplorerViewModel::RightUp(int x, int y, int screenX, int screenY)
{
    m_band.End();
    ApplyHeaderRelease();
    EndDrag();
    ClearMouseState();
    Redraw();
    // The receivers come last, when the press state is already cleared, so a menu they run finds
    // no band or drag in progress.
    if (m_scroll.Inside(x, y))
        ForEachReceiver([&](IExplorerNofity& r) { r.OnExplorerContextMenu(screenX, screenY, &m_current); });
}

void ExplorerViewModel::DoubleClick(int x, int y)
{
    m_rename.DoubleClicked();
    if (m_header.DividerAt(x + m_scroll.HorizontalPosition(), y) == ExplorerHeader::kName) {
        FitNameColumn();
        return;
    }
    if (ExplorerItem* hit = HitRow(x, y)) {
        // The object is read before the calls, so the row itself is no longer needed if a receiver
        // changes the list.
        IProperty* object = hit->object;
        ForEachReceiver([&](IExplorerNofity& r) { r.OnQuickSetting(object); });
    }
}

// Call this only while the band is active, since the result of RubberBand is dereferenced
// unchecked. Scrolling comes first because the band's list coordinates depend on the scroll
// position.
void ExplorerViewModel::UpdateBand(int x, int y, Modifiers keys)
{
    const int width = m_scroll.ClientWidth();
    const int height = m_scroll.ClientHeight();
    if (y < kHeaderHeight && m_scroll.VerticalBarNeeded())
        m_scroll.MoveBy(0, -kRowHeight);
    else if (y >= height && m_scroll.VerticalBarNeeded())
        m_scroll.MoveBy(0, kRowHeight);
    if (x <= 0 && m_scroll.HorizontalBarNeeded())
        m_scroll.MoveBy(-kHorizontalStep, 0);
    else if (x >= width && m_scroll.HorizontalBarNeeded())
        m_scroll.MoveBy(kHorizontalStep, 0);
    ClampScroll();
    // The inner max keeps the upper bound from falling below the lower one in a very low window,
    // where std::clamp would be undefined.
    m_band.MoveTo(std::clamp(x, 0, width), std::clamp(y, kHeaderHeight, std::max(kHeaderHeight, height)));
    const Band band = *RubberBand();
    for (const auto& row : m_rows) {
        // The band is in list coordinates with the header kept (rows from y 20).
        const bool inside = Intersects(band, row->x, row->y + kHeaderHeight, row->x + row->nameWidth,
                                       row->y + 2 * kHeaderHeight);
        // With Ctrl or Shift held, a row the band has touched stays selected even after the band
        // shrinks away from it.
        if (inside)
            row->SetSelected(true);
        else if (!keys.ctrl && !keys.shift)
            row->SetSelected(false);
    }
}

std::optional<ExplorerViewModel::Band> ExplorerViewModel::RubberBand() const
{
    return m_band.InList(m_scroll.HorizontalPosition(), m_scroll.VerticalPosition());
}

void ExplorerViewModel::MouseMove(int x, int y, Modifiers keys)
{
    if (m_header.Resizing()) {
        m_header.ResizeTo(x);
        UpdateScrollBars();
        Redraw();
        return;
    }
    if (m_band.Active()) {
        UpdateBand(x, y, keys);
        Redraw();
        return;
    }
    if (m_pressedOnRow) {
        if (!m_dragging && (x != m_pressX || y != m_pressY)) {
            // A Ctrl press has left the row for the release to toggle, so it is selected here to
            // belong to the dragged selection.
            if (m_pressKeys.ctrl && !m_pressKeys.shift && m_focus)
                m_focus->SetSelected(true);
            m_dragging = true;
            m_capture = true;
        }
        if (m_dragging) {
            ExplorerItem* target = nullptr;
            // The positions before auto-scrolling are kept to see below whether anything moved. At
            // the end of the list ClampScroll undoes the step and no redraw follows.
            const int h = m_scroll.HorizontalPosition(), v = m_scroll.VerticalPosition();
            if (m_scroll.Inside(x, y)) {
                ExplorerItem* hit = HitRow(x, y);
                // A selected row is part of what is being dragged and so is no drop target.
                target = hit && !hit->IsSelected() ? hit : nullptr;
                if (y <= kHeaderHeight && m_scroll.VerticalBarNeeded())
                    m_scroll.MoveBy(0, -kRowHeight);
                else if (y >= m_scroll.ClientHeight() - 36 && m_scroll.VerticalBarNeeded())
                    m_scroll.MoveBy(0, kRowHeight);
                if (x <= 20 && m_scroll.HorizontalBarNeeded())
                    m_scroll.MoveBy(-kHorizontalStep, 0);
                else if (x >= m_scroll.ClientWidth() - 36 && m_scroll.HorizontalBarNeeded())
                    m_scroll.MoveBy(kHorizontalStep, 0);
                ClampScroll();
                m_cursorState = keys.ctrl || keys.shift ? 1 : 0;
            }
            if (target != m_dropTarget || h != m_scroll.HorizontalPosition() || v != m_scroll.VerticalPosition()) {
                m_dropTarget = target;
                Redraw();
            }
        }
        return;
    }
    // Hovering the header: the resize cursor over a divider, the hot column elsewhere.
    if (m_header.Hover(x + m_scroll.HorizontalPosition(), y))
        Redraw();
}

// Outside the list this sets the drag cursor. One receiver that leaves the result at -1 refuses
// the drop, even if another one for the same window accepts; a window with no receiver refuses
// nothing.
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
    if (m_header.Leave())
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
    // A drag takes precedence over the header. State 2 is a refused drop, 1 a copy with Ctrl or
    // Shift, and 0 a move.
    if (m_dragging)
        return m_cursorState == 2 ? Cursor::NoDrop : (m_cursorState == 1 ? Cursor::Copy : Cursor::Move);
    if (m_header.OverDivider() || m_header.Resizing())
        return Cursor::Resize;
    return Cursor::Arrow;
}

}  // namespace dunmoray
