#pragma once
// Everything the explorer view knows and decides, without a window: its rows (one per
// child of the shown object), focus row, selection, drag, and how mouse, keys, wheel
// and dropped files change them and its parts: the column header (ExplorerHeader),
// the scrolling (ExplorerScroll), the rubber band (ExplorerBand) and the in-place
// rename (ExplorerRename). The view (CExplorerViewCtrl) paints it and feeds it its
// input; the rename timer is the view's, which calls OnRenameTimer when it fires.
//
// Geometry: a 20-pixel header, then rows of 20 pixels; list coordinates are client
// coordinates plus the scroll positions, with the header taken off vertically.

#include "Dunmoray/views/ExplorerBand.h"
#include "Dunmoray/views/ExplorerHeader.h"
#include "Dunmoray/views/ExplorerRename.h"
#include "Dunmoray/views/ExplorerScroll.h"
#include "Dunmoray/views/IExplorerNofity.h"
#include "Dunmoray/views/Selection.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IProperty;

namespace dunmoray {

class ExplorerViewModel {
public:
    static constexpr int kRowHeight = ExplorerScroll::kRowHeight;
    static constexpr int kHeaderHeight = ExplorerScroll::kHeaderHeight;
    static constexpr int kBarSize = ExplorerScroll::kBarSize;
    static constexpr int kNameTextLeft = 18;
    static_assert(ExplorerHeader::kHeight == kHeaderHeight);

    enum class Cursor { Arrow, Resize, Move, Copy, NoDrop };
    using Band = ExplorerBand::Rect;
    struct Modifiers {
        bool ctrl = false;
        bool shift = false;
        bool alt = false;
    };
    enum class Key { Left, Right, Up, Down, Delete, F2, Escape, A, C, X, V, Other };
    struct EditRequest {
        int x, y, width, height;
        ExplorerItem* row;
    };

    using Measure = std::function<int(const std::wstring&)>;

    // `measure` gives a name's width in pixels with the view's font; the texts are
    // the column titles (Name, Path, Size, Type) and the kind names by type code.
    ExplorerViewModel(Measure measure, std::vector<std::wstring> titles, std::vector<std::wstring> kindNames);
    ~ExplorerViewModel();
    ExplorerViewModel(const ExplorerViewModel&) = delete;
    ExplorerViewModel& operator=(const ExplorerViewModel&) = delete;

    // ---- what the view and the editor set ----
    void SetWindowExists(bool exists) { m_windowExists = exists; }
    void SetClientSize(int width, int height);
    void SetFocused(bool focused) { m_focused = focused; }
    // Called whenever the model wants to be drawn again.
    void SetRedraw(std::function<void()> redraw) { m_redraw = std::move(redraw); }
    void SetShownObject(IProperty* object);
    IProperty* ShownObject() const { return m_shown; }
    IProperty* PreviousShownObject() const { return m_previousShown; }
    void AddNotify(IExplorerNofity* receiver);

    // ---- rows ----
    void ClearItems(bool forgetShown);
    ExplorerItem* AddObject(IProperty* object);
    ExplorerItem* AddItem(IProperty* object, const std::wstring& name, int kind);
    void FinishRefill();
    bool RemoveItem(ExplorerItem* row);
    ExplorerItem* FindItem(const IProperty* object) const;
    void SetItemName(ExplorerItem* row, const std::wstring& name);
    void GetSelection(ISelection& selection) const;
    bool IsFirstItem(const ExplorerItem* row) const;
    bool IsLastItem(const ExplorerItem* row) const;
    void BeginRename();
    void SelectAll(bool select, bool draw);
    void SelectObjectItem(const IProperty* object);

    // ---- drawing: syncs the objects' selection marks and reports a changed
    // selection; the view paints after it ----
    void Draw();

    // ---- input ----
    void LeftDown(int x, int y, Modifiers keys);
    void LeftUp(int x, int y);
    void RightDown(int x, int y, Modifiers keys);
    // (screenX, screenY) is where the context menu opens.
    void RightUp(int x, int y, int screenX, int screenY);
    void DoubleClick(int x, int y);
    // A move inside or outside the view (client coordinates).
    void MouseMove(int x, int y, Modifiers keys);
    // During a drag, the pointer is over another window: the receivers of that window
    // decide whether it may be dropped there.
    void DragOverWindow(intptr_t window, int screenX, int screenY, Modifiers keys);
    void MouseLeave();
    // True when the key was taken.
    bool KeyDown(Key key, Modifiers keys);
    void KeyChanged(Modifiers keys);
    void Wheel(int notches);
    void ScrollHorizontal(int position);
    void ScrollVertical(int position);
    void DropFiles(const std::vector<std::wstring>& paths);

    // ---- rename ----
    bool RenameTimerArmed() const { return m_rename.TimerArmed(); }
    // The rename timer fired: where the in-place edit opens, if it does.
    std::optional<EditRequest> OnRenameTimer();
    void SetEditOpen(bool open) { m_rename.SetEditOpen(open); }
    // Ends the open in-place edit (scrolling ends it first); the edit then reports
    // its text through EndRename.
    void SetEndEdit(std::function<void()> endEdit) { m_rename.SetEndEdit(std::move(endEdit)); }
    bool EditOpen() const { return m_rename.EditOpen(); }
    // The in-place edit ended with `text`.
    void EndRename(const std::wstring& text, ExplorerItem* row);

    // ---- state for painting and tests ----
    const std::vector<std::unique_ptr<ExplorerItem>>& Rows() const { return m_rows; }
    const ExplorerHeader& Header() const { return m_header; }
    const ExplorerScroll& Scroll() const { return m_scroll; }
    ExplorerItem* FocusRow() const { return m_focus; }
    const Selection& CurrentSelection() const { return m_current; }
    Selection& CurrentSelection() { return m_current; }
    bool Focused() const { return m_focused; }
    bool PendingRename() const { return m_rename.Pending(); }
    bool Dragging() const { return m_dragging; }
    ExplorerItem* DropTarget() const { return m_dropTarget; }
    Cursor CurrentCursor() const;
    std::optional<Band> RubberBand() const;
    bool Capturing() const { return m_capture; }

private:
    void UpdateScrollBars();
    void ClampScroll();
    void Redraw();
    ExplorerItem* HitRow(int x, int y) const;
    int IndexOf(const ExplorerItem* row) const;
    void UnselectAll();
    void SelectRange(const ExplorerItem* from, const ExplorerItem* to);
    void ApplyHeaderRelease();
    void FitNameColumn();
    void UpdateBand(int x, int y, Modifiers keys);
    void EndDrag();
    void ClearMouseState();
    void MoveFocus(int step, bool extend);
    void ScrollToRow(const ExplorerItem* row);
    template <typename Call>
    void ForEachReceiver(Call call);

    Measure m_measure;
    std::vector<std::wstring> m_kindNames;
    ExplorerHeader m_header;
    ExplorerScroll m_scroll;
    ExplorerBand m_band;
    ExplorerRename m_rename;
    std::vector<std::unique_ptr<ExplorerItem>> m_rows;
    std::vector<IExplorerNofity*> m_receivers;
    std::function<void()> m_redraw;

    bool m_windowExists = false;
    bool m_focused = false;
    ExplorerItem* m_focus = nullptr;

    Selection m_current;
    Selection m_previous;
    bool m_selectionStale = false;
    IProperty* m_shown = nullptr;
    IProperty* m_previousShown = nullptr;
    bool m_shownChanged = false;

    // mouse
    bool m_pressedOnRow = false;
    bool m_capture = false;
    Modifiers m_pressKeys;
    int m_pressX = 0, m_pressY = 0;

    // drag
    bool m_dragging = false;
    ExplorerItem* m_dropTarget = nullptr;
    int m_cursorState = 0;  // 0 move, 1 copy, 2 no drop
};

}  // namespace dunmoray
