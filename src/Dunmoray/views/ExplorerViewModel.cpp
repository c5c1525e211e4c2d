// The explorer model's rows, selection, scrolling, drawing and hit tests.
// Its mouse handling is in ExplorerViewModelMouse.cpp, its keys, dropped files and
// in-place rename in ExplorerViewModelKeys.cpp.
#include "Dunmoray/views/ExplorerViewModel.h"

#include "Dunmoray/views/ExplorerViewModelShared.h"
#include "common/property/IProperty.h"

#include <algorithm>

namespace dunmoray {

namespace {

using explorer_model::kHorizontalStep;

}  // namespace

ExplorerViewModel::ExplorerViewModel(Measure measure, std::vector<std::wstring> titles,
                                     std::vector<std::wstring> kindNames)
    : m_measure(std::move(measure)), m_kindNames(std::move(kindNames)), m_header(std::move(titles))
{
}

ExplorerViewModel::~ExplorerViewModel() = default;

void ExplorerViewModel::AddNotify(IExplorerNofity* receiver)
{
    if (receiver && std::find(m_receivers.begin(), m_receivers.end(), receiver) == m_receivers.end())
        m_receivers.push_back(receiver);
}

void ExplorerViewModel::SetClientSize(int width, int height)
{
    m_scroll.SetClientSize(width, height);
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
    row->visible = m_scroll.VerticalPosition() + row->y + kRowHeight < m_scroll.ClientHeight();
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
        m_scroll.MoveBy(0, kRowHeight);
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
    m_rename.Begin();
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
    m_scroll.Update(static_cast<int>(m_rows.size()), m_header.Right());
}

void ExplorerViewModel::ClampScroll()
{
    m_scroll.Clamp(static_cast<int>(m_rows.size()), m_header.Right());
}

void ExplorerViewModel::ScrollHorizontal(int position)
{
    m_rename.EndEdit();
    m_scroll.SetHorizontal(position);
    ClampScroll();
    Redraw();
}

void ExplorerViewModel::ScrollVertical(int position)
{
    m_rename.EndEdit();
    m_scroll.SetVertical(position);
    ClampScroll();
    Redraw();
}

void ExplorerViewModel::Wheel(int notches)
{
    if (m_scroll.VerticalBarNeeded())
        ScrollVertical(m_scroll.VerticalPosition() - notches * kRowHeight);
    else if (m_scroll.HorizontalBarNeeded())
        ScrollHorizontal(m_scroll.HorizontalPosition() - notches * kHorizontalStep);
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
        const int d = row->y - m_scroll.VerticalPosition();
        row->visible = d >= -kRowHeight && d <= m_scroll.ClientHeight() - kRowHeight;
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
    const int lx = x + m_scroll.HorizontalPosition();
    const int ly = y + m_scroll.VerticalPosition() - kHeaderHeight;
    if (y < kHeaderHeight)
        return nullptr;
    for (const auto& row : m_rows)
        if (row->visible && lx >= row->x && lx < row->x + row->nameWidth + kNameTextLeft && ly >= row->y &&
            ly < row->y + kRowHeight)
            return row.get();
    return nullptr;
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

void ExplorerViewModel::FitNameColumn()
{
    int widest = 0;
    for (const auto& row : m_rows)
        widest = std::max(widest, row->nameWidth);
    m_header.FitName(widest);
    UpdateScrollBars();
    Redraw();
}

void ExplorerViewModel::ApplyHeaderRelease()
{
    if (m_header.HighlightHot())
        Redraw();
}

}  // namespace dunmoray
