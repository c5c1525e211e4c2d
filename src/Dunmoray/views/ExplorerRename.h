#pragma once
// The explorer view's in-place rename: a rename asked for (a second press on a
// selected row, F2) waits for the view's rename timer, which a double click or a
// new press calls off; then the in-place edit is open until it reports its text.

#include <functional>

namespace dunmoray {

class ExplorerRename {
public:
    // A press calls off a rename asked for and its timer.
    void CallOff();
    // F2: the rename is asked for and its timer (re)started.
    void Begin();
    // A press on a selected row asks for a rename; its release starts the timer.
    void Ask() { m_pending = true; }
    void StartTimer();
    void DoubleClicked() { m_doubleClick = true; }

    bool Pending() const { return m_pending; }
    bool TimerArmed() const { return m_timerArmed; }
    // The timer fired: true when the edit is to open now.
    bool Fire();

    void SetEditOpen(bool open) { m_editOpen = open; }
    bool EditOpen() const { return m_editOpen; }
    void SetEndEdit(std::function<void()> endEdit) { m_endEdit = std::move(endEdit); }
    // Ends the open edit (which then reports its text).
    void EndEdit();
    // The edit reported its text: the rename is over.
    void Ended();

private:
    bool m_pending = false;
    bool m_timer = false;
    bool m_timerArmed = false;
    bool m_doubleClick = false;
    bool m_editOpen = false;
    std::function<void()> m_endEdit;
};

}  // namespace dunmoray
