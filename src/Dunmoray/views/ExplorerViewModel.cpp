// The explorer model's rows, selection, scrolling, drawing, hit tests and columns.
// Its mouse handling is in ExplorerViewModelMouse.cpp, its keys, dropped files and
// in-place rename in ExplorerViewModelKeys.cpp.
#include "Dunmoray/views/ExplorerViewModel.h"

#include "Dunmoray/views/ExplorerViewModelShared.h"
#include "common/property/IProperty.h"

#include <algorithm>

namespace dunmoray {

namespace {

constexpr int kDividerWidth = 2;
using explorer_model::kHorizontalStep;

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

}  // namespace dunmoray
