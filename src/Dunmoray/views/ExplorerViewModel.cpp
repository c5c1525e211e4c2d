#include "Dunmoray/views/ExplorerViewModel.h"

#include "common/property/IProperty.h"

#include <algorithm>
#include <cstdlib>

namespace dunmoray {

namespace {

constexpr int kDividerWidth = 2;
constexpr int kHorizontalStep = 10;

bool Intersects(const ExplorerViewModel::Band& a, int left, int top, int right, int bottom)
{
    return a.left < right && left < a.right && a.top < bottom && top < a.bottom;
}

}  // namespace

ExplorerViewModel::ExplorerViewModel(Measure measure, std::vector<std::wstring> titles,
                                     std::vector<std::wstring> kindNames)
    : m_measure(std::move(measure)), m_kindNames(std::move(kindNames))
{
    titles.resize(4);
    m_columns = {
        {titles[kName], 150, 0, false, true},
        {titles[kPath], 0, 150, false, false},
        {titles[kSize], 0, 150, false, false},
        {titles[kType], 100, 150, false, true},
    };
}

ExplorerViewModel::~ExplorerViewModel() = default;

template <typename Call>
void ExplorerViewModel::ForEachReceiver(Call call)
{
    // A receiver may register another while it is called: walk a copy.
    const std::vector<IExplorerNofity*> receivers = m_receivers;
    for (IExplorerNofity* receiver : receivers)
        call(*receiver);
}

void ExplorerViewModel::AddNotify(IExplorerNofity* receiver)
{
    if (receiver && std::find(m_receivers.begin(), m_receivers.end(), receiver) == m_receivers.end())
        m_receivers.push_back(receiver);
}

void ExplorerViewModel::SetClientSize(int width, int height)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    UpdateScrollBars();
    Redraw();
}

void ExplorerViewModel::SetShownObject(IProperty* object)
{
    if (object == m_shown)
        return;
    m_previousShown = m_shown;
    m_shown = object;
    m_shownChanged = true;
}

void ExplorerViewModel::Redraw()
{
    Draw();
    if (m_redraw)
        m_redraw();
}

// ---------------------------------------------------------------- rows

void ExplorerViewModel::ClearItems(bool forgetShown)
{
    // The selections point at the rows: forget them too, and have the next drawing
    // report the selection when there was one.
    m_selectionStale = m_selectionStale || m_current.GetCount() > 0;
    m_current.Clear();
    m_previous.Clear();
    m_rows.clear();
    m_focus = nullptr;
    m_dropTarget = nullptr;
    if (forgetShown) {
        m_shown = nullptr;
        m_previousShown = nullptr;
    }
}

ExplorerItem* ExplorerViewModel::AddObject(IProperty* object)
{
    if (!object)
        return nullptr;
    const wchar_t* name = object->GetName();
    return AddItem(object, name ? name : L"", object->GetType());
}

ExplorerItem* ExplorerViewModel::AddItem(IProperty* object, const std::wstring& name, int kind)
{
    if (kind < 0 || kind > 13 || !m_windowExists)
        return nullptr;
    auto row = std::make_unique<ExplorerItem>();
    row->x = 0;
    row->y = kRowHeight * static_cast<int>(m_rows.size());
    row->visible = m_vpos + row->y + kRowHeight < m_height;
    row->object = object;
    row->SetSelected(object && object->IsSelected());
    row->name = name;
    row->nameWidth = m_measure ? m_measure(name) : 0;
    row->kind = kind;
    if (kind < static_cast<int>(m_kindNames.size()))
        row->kindName = m_kindNames[static_cast<size_t>(kind)];
    ExplorerItem* added = row.get();
    m_rows.push_back(std::move(row));
    if (!added->visible) {
        m_vpos += kRowHeight;
        UpdateScrollBars();
    }
    return added;
}

void ExplorerViewModel::FinishRefill()
{
    for (const auto& row : m_rows)
        if (row->object && row->object->IsSelected())
            row->SetSelected(true);
    UpdateScrollBars();
    Redraw();
}

bool ExplorerViewModel::RemoveItem(ExplorerItem* row)
{
    const int index = IndexOf(row);
    if (index < 0)
        return false;
    m_current.Remove(row);
    m_previous.Remove(row);
    if (m_focus == row)
        m_focus = nullptr;
    if (m_dropTarget == row)
        m_dropTarget = nullptr;
    m_rows.erase(m_rows.begin() + index);
    return true;
}

ExplorerItem* ExplorerViewModel::FindItem(const IProperty* object) const
{
    for (const auto& row : m_rows)
        if (row->object == object)
            return row.get();
    return nullptr;
}

void ExplorerViewModel::SetItemName(ExplorerItem* row, const std::wstring& name)
{
    if (!row || IndexOf(row) < 0)
        return;
    row->name = name;
    row->nameWidth = m_measure ? m_measure(name) : 0;
    if (row->visible)
        Redraw();
}

void ExplorerViewModel::GetSelection(ISelection& selection) const
{
    for (int i = 0; i < m_current.GetCount(); ++i)
        selection.Add(m_current.GetAt(i));
}

bool ExplorerViewModel::IsFirstItem(const ExplorerItem* row) const
{
    return !m_rows.empty() && m_rows.front().get() == row;
}

bool ExplorerViewModel::IsLastItem(const ExplorerItem* row) const
{
    return !m_rows.empty() && m_rows.back().get() == row;
}

void ExplorerViewModel::BeginRename()
{
    m_renameTimer = true;
    m_pendingRename = true;
    m_renameTimerArmed = true;  // restarted
}

void ExplorerViewModel::SelectAll(bool select, bool draw)
{
    if (!m_focus && !m_rows.empty())
        m_focus = m_rows.front().get();
    for (const auto& row : m_rows) {
        row->SetSelected(select);
        if (!select && row->object)
            row->object->SetSelected(false);
    }
    if (draw)
        Redraw();
}

void ExplorerViewModel::SelectObjectItem(const IProperty* object)
{
    if (ExplorerItem* row = FindItem(object)) {
        row->SetSelected(true);
        Redraw();
    }
}

int ExplorerViewModel::IndexOf(const ExplorerItem* row) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].get() == row)
            return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- scrolling

void ExplorerViewModel::UpdateScrollBars()
{
    const int rows = static_cast<int>(m_rows.size());
    m_hNeeded = m_width < TypeRight();
    m_vNeeded = m_height < (rows + 1) * kRowHeight + (m_hNeeded ? kBarSize : 0);
    m_hPage = m_hNeeded ? m_width - (m_vNeeded ? kBarSize : 0) : 0;
    m_vPage = m_vNeeded ? m_height - kHeaderHeight - (m_hNeeded ? kBarSize : 0) : 0;
    ClampScroll();
}

void ExplorerViewModel::ClampScroll()
{
    if (m_hNeeded)
        m_hpos = std::clamp(m_hpos, 0, std::max(0, TypeRight() - m_hPage));
    else
        m_hpos = 0;
    if (m_vNeeded)
        m_vpos = std::clamp(m_vpos, 0, std::max(0, static_cast<int>(m_rows.size()) * kRowHeight - m_vPage));
    else
        m_vpos = 0;
}

void ExplorerViewModel::ScrollHorizontal(int position)
{
    if (m_editOpen && m_endEdit)
        m_endEdit();
    m_hpos = position;
    ClampScroll();
    Redraw();
}

void ExplorerViewModel::ScrollVertical(int position)
{
    if (m_editOpen && m_endEdit)
        m_endEdit();
    m_vpos = position;
    ClampScroll();
    Redraw();
}

void ExplorerViewModel::Wheel(int notches)
{
    if (m_vNeeded)
        ScrollVertical(m_vpos - notches * kRowHeight);
    else if (m_hNeeded)
        ScrollHorizontal(m_hpos - notches * kHorizontalStep);
}

// ---------------------------------------------------------------- drawing

void ExplorerViewModel::Draw()
{
    Selection drawn;
    for (const auto& row : m_rows) {
        if (row->object)
            row->object->SetSelected(row->IsSelected());
        if (row->IsSelected())
            drawn.Add(row.get());
        const int d = row->y - m_vpos;
        row->visible = d >= -kRowHeight && d <= m_height - kRowHeight;
    }
    if (!m_shown)
        return;
    bool changed = m_shownChanged || m_selectionStale || drawn.GetCount() != m_current.GetCount();
    for (int i = 0; !changed && i < m_current.GetCount(); ++i)
        changed = !drawn.Contains(m_current.GetAt(i));
    if (!changed)
        return;
    m_previous = m_current;
    m_current = drawn;
    m_shownChanged = false;
    m_selectionStale = false;
    ForEachReceiver([&](IExplorerNofity& r) { r.OnExplorerSelectionChanged(m_shown, &m_current); });
}

// ---------------------------------------------------------------- hit tests

ExplorerItem* ExplorerViewModel::HitRow(int x, int y) const
{
    const int lx = x + m_hpos;
    const int ly = y + m_vpos - kHeaderHeight;
    if (y < kHeaderHeight)
        return nullptr;
    for (const auto& row : m_rows)
        if (row->visible && lx >= row->x && lx < row->x + row->nameWidth + kNameTextLeft && ly >= row->y &&
            ly < row->y + kRowHeight)
            return row.get();
    return nullptr;
}

int ExplorerViewModel::HeaderDivider(int x, int y) const
{
    if (y < 0 || y >= kHeaderHeight)
        return -1;
    const int lx = x + m_hpos;
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
        const Column& column = m_columns[static_cast<size_t>(c)];
        const int right = column.left + column.width;
        if (column.visible && lx >= right - kDividerWidth && lx < right)
            return c;
    }
    return -1;
}

int ExplorerViewModel::HeaderColumn(int x, int y) const
{
    if (y < 0 || y >= kHeaderHeight)
        return -1;
    const int lx = x + m_hpos;
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c) {
        const Column& column = m_columns[static_cast<size_t>(c)];
        if (column.visible && lx >= column.left && lx < column.left + column.width - kDividerWidth)
            return c;
    }
    return -1;
}

// ---------------------------------------------------------------- selection helpers

void ExplorerViewModel::UnselectAll()
{
    for (const auto& row : m_rows)
        row->SetSelected(false);
}

void ExplorerViewModel::SelectRange(const ExplorerItem* from, const ExplorerItem* to)
{
    int a = IndexOf(from);
    int b = IndexOf(to);
    if (a < 0)
        a = b;
    if (a > b)
        std::swap(a, b);
    for (int i = a; i >= 0 && i <= b; ++i)
        m_rows[static_cast<size_t>(i)]->SetSelected(true);
}

// ---------------------------------------------------------------- header

void ExplorerViewModel::RecomputeLefts()
{
    int left = 0;
    for (Column& column : m_columns) {
        column.left = left;
        if (column.visible)
            left += column.width;
    }
}

void ExplorerViewModel::FitNameColumn()
{
    int widest = 0;
    for (const auto& row : m_rows)
        widest = std::max(widest, row->nameWidth);
    m_columns[kName].width = widest + 19;
    RecomputeLefts();
    UpdateScrollBars();
    Redraw();
}

void ExplorerViewModel::ApplyHeaderRelease()
{
    if (m_resizeColumn >= 0)
        return;
    for (int c = 0; c < static_cast<int>(m_columns.size()); ++c)
        if (m_columns[static_cast<size_t>(c)].hot && m_highlighted != c) {
            m_highlighted = c;
            Redraw();
        }
}

// ---------------------------------------------------------------- mouse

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

// ---------------------------------------------------------------- keys

void ExplorerViewModel::ScrollToRow(const ExplorerItem* row)
{
    if (!row)
        return;
    if (row->y < m_vpos)
        m_vpos -= kRowHeight;
    else if (row->y - m_vpos + 2 * kRowHeight > m_height - (m_hNeeded ? kBarSize : 0))
        m_vpos += kRowHeight;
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
    if (m_editOpen)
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
        if (!keys.shift && m_hNeeded)
            ScrollHorizontal(m_hpos + (key == Key::Left ? -kHorizontalStep : kHorizontalStep));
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
    m_renameTimerArmed = false;
    std::optional<EditRequest> request;
    if (m_renameTimer && m_focus && !m_doubleClick && !m_editOpen)
        request = EditRequest {kNameTextLeft - m_hpos, m_focus->y - m_vpos + kHeaderHeight, m_focus->nameWidth,
                               kRowHeight, m_focus};
    m_doubleClick = false;
    return request;
}

void ExplorerViewModel::EndRename(const std::wstring& text, ExplorerItem* row)
{
    m_editOpen = false;
    m_pendingRename = false;
    m_renameTimer = false;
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
