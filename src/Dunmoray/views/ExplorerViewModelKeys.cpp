// The explorer model's keys, dropped files and in-place rename.
#include "Dunmoray/views/ExplorerViewModel.h"

#include "Dunmoray/views/ExplorerViewModelShared.h"
#include "common/property/IProperty.h"

#include <algorithm>

namespace dunmoray {

namespace {

using explorer_model::kHorizontalStep;

}  // namespace

void ExplorerViewModel::ScrollToRow(const ExplorerItem* row)
{
    if (!row)
        return;
    const int vpos = m_scroll.VerticalPosition();
    if (row->y < vpos)
        m_scroll.MoveBy(0, -kRowHeight);
    else if (row->y - vpos + 2 * kRowHeight > m_scroll.ClientHeight() - (m_scroll.HorizontalBarNeeded() ? kBarSize : 0))
        m_scroll.MoveBy(0, kRowHeight);
    ClampScroll();
}

void ExplorerViewModel::MoveFocus(int step, bool extend)
{
    if (m_rows.empty())
        return;
    const int from = IndexOf(m_focus);
    const int to = from < 0 ? 0 : std::clamp(from + step, 0, static_cast<int>(m_rows.size()) - 1);
    ExplorerItem* reached = m_rows[static_cast<size_t>(to)].get();
    if (extend) {
        if (reached->IsSelected() && m_focus && m_focus != reached)
            m_focus->SetSelected(false);
    } else {
        UnselectAll();
    }
    reached->SetSelected(true);
    m_focus = reached;
    ScrollToRow(reached);
    Redraw();
}

bool ExplorerViewModel::KeyDown(Key key, Modifiers keys)
{
    if (key == Key::Escape && m_dragging) {
        EndDrag();
        ClearMouseState();
        return true;
    }
    if (m_rename.EditOpen())
        return false;  // every key goes to the in-place edit
    if (m_dragging) {
        KeyChanged(keys);
        return true;
    }
    const bool plain = !keys.ctrl && !keys.shift;
    const bool command = keys.ctrl && !keys.shift && !keys.alt;
    switch (key) {
    case Key::Left:
    case Key::Right:
        if (!keys.shift && m_scroll.HorizontalBarNeeded())
            ScrollHorizontal(m_scroll.HorizontalPosition() + (key == Key::Left ? -kHorizontalStep : kHorizontalStep));
        return true;
    case Key::Up:
    case Key::Down:
        if (plain)
            MoveFocus(key == Key::Up ? -1 : 1, false);
        else if (keys.shift && !keys.ctrl)
            MoveFocus(key == Key::Up ? -1 : 1, true);
        else if (keys.ctrl && !keys.shift)
            ForEachReceiver([&](IExplorerNofity& r) {
                if (key == Key::Up)
                    r.OnMoveForwardKey(&m_current);
                else
                    r.OnMoveBackwardKey(&m_current);
            });
        return true;
    case Key::Delete:
        if (plain)
            ForEachReceiver([&](IExplorerNofity& r) { r.OnDeleteKey(&m_current); });
        return true;
    case Key::F2:
        if (plain)
            BeginRename();
        return true;
    case Key::A:
        if (!command)
            return false;
        SelectAll(true, true);
        return true;
    case Key::C:
        if (!command)
            return false;
        ForEachReceiver([&](IExplorerNofity& r) { r.OnCopyKey(&m_current); });
        return true;
    case Key::X:
        if (!command)
            return false;
        ForEachReceiver([&](IExplorerNofity& r) { r.OnCutKey(&m_current); });
        if (!m_focus && !m_rows.empty())
            m_focus = m_rows.front().get();
        for (const auto& row : m_rows)
            row->SetCut(row->IsSelected());
        Redraw();
        return true;
    case Key::V:
        if (!command)
            return false;
        ForEachReceiver([](IExplorerNofity& r) { r.OnPasteKey(); });
        return true;
    default:
        return false;
    }
}

void ExplorerViewModel::KeyChanged(Modifiers keys)
{
    if (m_dragging && m_cursorState != 2)
        m_cursorState = keys.ctrl || keys.shift ? 1 : 0;
}

// ---------------------------------------------------------------- drops and rename

void ExplorerViewModel::DropFiles(const std::vector<std::wstring>& paths)
{
    if (!m_shown)
        return;
    if (m_shown->GetType() == PROPERTY_PROGRAM_WINDOW) {
        for (const std::wstring& path : paths)
            ForEachReceiver([&](IExplorerNofity& r) { r.OnFileDropped(path.c_str()); });
    } else if (paths.size() == 1) {
        ForEachReceiver([&](IExplorerNofity& r) { r.OpenSolutionFile(paths.front().c_str()); });
    }
}

std::optional<ExplorerViewModel::EditRequest> ExplorerViewModel::OnRenameTimer()
{
    std::optional<EditRequest> request;
    if (m_rename.Fire() && m_focus)
        request = EditRequest {kNameTextLeft - m_scroll.HorizontalPosition(),
                               m_focus->y - m_scroll.VerticalPosition() + kHeaderHeight, m_focus->nameWidth,
                               kRowHeight, m_focus};
    return request;
}

void ExplorerViewModel::EndRename(const std::wstring& text, ExplorerItem* row)
{
    m_rename.Ended();
    // An empty name is no rename: the row keeps its name and the owner hears nothing.
    if (text.empty() || !row || IndexOf(row) < 0)
        return;
    if (row == m_focus) {
        row->name = text;
        row->nameWidth = m_measure ? m_measure(text) : 0;
    }
    Redraw();
    if (m_current.GetCount() == 1 && m_current.GetAt(0)->object) {
        IProperty* object = m_current.GetAt(0)->object;
        ForEachReceiver([&](IExplorerNofity& r) { r.OnObjectNameEdited(object, text.c_str()); });
    }
}

}  // namespace dunmoray
