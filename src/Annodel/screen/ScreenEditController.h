#pragma once
// The editing of a screen while it does not play: the editor's selection, picking
// and tracking the selected programme's windows with the mouse, dragging and
// resizing the screen, position and size presets, arrow-key steps, locking and
// unlocking, and the context menu. Locked objects stay where they are. It edits
// the screen player that owns it: its screen object, programme players and window.

#include "Annodel/screen/RectTrackerEx.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>
#include <vector>

class CPlayerMgrControl;
class CVelmoraProgramImpl;
class CVelmoraProgramWindowImpl;
class IPlayerMgr;
class IProperty;
class IScreenProperty;
class QMenu;
class QWidget;

// What the editor reports for the context menu's playback items.
struct EditorPlayState {
    bool present = false;  // the editor's control interface was found
    bool canPlay = false;
    bool playing = false;
    bool paused = false;
    bool mute = false;
};

class ScreenEditController {
public:
    explicit ScreenEditController(CPlayerMgrControl& owner);
    ScreenEditController(const ScreenEditController&) = delete;
    ScreenEditController& operator=(const ScreenEditController&) = delete;

    // The editor's selection (a screen, programme, window or item player, or null).
    void ApplySelection(IPlayerMgr* selected);
    CVelmoraProgramImpl* SelectedProgram() const;
    bool IsScreenSelected() const { return m_screenSelected; }
    // A command of the context menu or the hot keys (0x10000 ...).
    void OnCommand(int id);
    // Position preset 0x10010-0x10016 or size preset 0x10018-0x10020.
    void ApplyPreset(int command);
    // Direction 0 left, 1 up, 2 right, 3 down; false when the step was refused.
    bool NudgeSelection(int direction);
    bool ResizeSelection(int direction);
    bool StepSelection(int direction, bool resize);
    // The context menu for the current menu target (built, not shown).
    std::unique_ptr<QMenu> BuildContextMenu(const EditorPlayState& editor);
    // What the editor's control interface reports now (not present without one).
    static EditorPlayState QueryEditorPlayState();
    IProperty* MenuTarget() const { return m_menuTarget; }
    int HitZone() const { return m_hitZone; }
    bool IsOverWindow() const { return m_overWindow; }
    bool IsActive() const { return m_active; }
    void SetActive(bool active);
    // The primary screen's size, the limit of the screen's key nudges.
    static QSize DesktopSize();
    static void SetDesktopSize(QSize size);

    // Events of the window (client coordinates).
    void MousePress(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void MouseMove(QPoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void MouseRelease(QPoint point, Qt::MouseButton button);
    // True when the key was taken.
    bool KeyPress(int key, Qt::KeyboardModifiers modifiers);
    // The cursor for the pointer now.
    Qt::CursorShape CursorShape(QPoint point) const;
    void ShowContextMenu(QPoint global);

    // The frames the painting draws: the screen's (placed by the painting), the
    // window being tracked and its tracker.
    CRectTrackerEx& ScreenTracker() { return m_screenTracker; }
    const CRectTrackerEx& ScreenTracker() const { return m_screenTracker; }
    const CRectTrackerEx& WindowTracker() const { return m_windowTracker; }
    CVelmoraProgramWindowImpl* Tracked() const { return m_tracked; }

    // The programme is going, or all are: no reference to it is kept.
    void Forget(CVelmoraProgramImpl* programme);
    void ForgetAll();
    // The screen window has gone: no tracking goes on.
    void WidgetGone();

private:
    IScreenProperty* Screen() const;
    QWidget* Widget() const;
    bool SelectedInList() const;
    std::vector<CVelmoraProgramWindowImpl*> SelectedWindows() const;
    CVelmoraProgramWindowImpl* FirstSelectedWindow() const;
    void ApplyWindowGeometry(CVelmoraProgramWindowImpl* window, QRect rect, int detail);
    void NotifyChanged(IProperty* object, int detail);
    CVelmoraProgramWindowImpl* PickWindow(QPoint point);
    void UpdateHitZone(QPoint point);
    void DragScreen(QPoint point);
    void FinishWindowTrack();

    CPlayerMgrControl& m_owner;
    CRectTrackerEx m_screenTracker;
    CRectTrackerEx m_windowTracker;  // the frame of the window being tracked
    CVelmoraProgramWindowImpl* m_tracked = nullptr;
    QPoint m_down;
    QPoint m_downOrigin;  // the screen's origin at the press
    bool m_capturing = false;
    int m_hitZone = 0;
    bool m_screenSelected = false;
    CVelmoraProgramImpl* m_selected = nullptr;
    bool m_overWindow = false;
    IProperty* m_menuTarget = nullptr;
    bool m_active = false;
};
