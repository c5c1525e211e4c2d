#pragma once
// The screen player: one frameless window per screen that covers the
// screen's rectangle on the desktop and holds the screen's programme players. Its
// ProgrammeScheduler plays the programmes (in order one after another, timed at
// their play periods, inserted every N seconds, in a loop all the time) and steps
// the background music; the screen player owns the programmes and the window,
// follows screen changes, keeps the z-order, and while not playing is the screen's
// editing surface: the screen and the selected programme's windows are picked,
// dragged and resized with the mouse, moved by presets and arrow keys, locked and
// unlocked. The window (ScreenPlayerWidget) only forwards its events here.

#include "Annodel/scheduling/ProgrammeScheduler.h"
#include "Annodel/screen/RectTrackerEx.h"
#include "common/player/IVelmoraScreenMgr.h"

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

#include <memory>
#include <vector>

class CVelmoraProgramImpl;
class CVelmoraProgramWindowImpl;
class IProgramWndProperty;
class IScreenProperty;
class QMenu;
class QPainter;
class QWidget;
class ScreenPlayerWidget;
struct PropertyChangeInfo;

// What the editor reports for the context menu's playback items.
struct EditorPlayState {
    bool present = false;  // the editor's control interface was found
    bool canPlay = false;
    bool playing = false;
    bool paused = false;
    bool mute = false;
};

class CPlayerMgrControl final : public IVelmoraScreenMgr, private IScheduleSurface {
public:
    CPlayerMgrControl();
    ~CPlayerMgrControl();
    CPlayerMgrControl(const CPlayerMgrControl&) = delete;
    CPlayerMgrControl& operator=(const CPlayerMgrControl&) = delete;

    // IBaseInterface / INotifySink
    int GetStatus() override { return 0; }
    int Release() override;
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    // IPlayerMgr. Every change of the state is reported to the editor
    // (NOTIFY_SCREEN_PLAY_STATE), whoever asked for it.
    int Play() override;
    int Stop(bool release) override;
    int Pause(bool flag) override;
    int GetState() override { return m_scheduler.State(); }
    bool SetProperty(IProperty* object) override;
    IProperty* GetProperty() override;
    IPlayerMgr* GetParent() override { return nullptr; }
    IPlayerMgr* GetScreenPlayer() override { return this; }
    HWND GetHwnd() override;
    bool SetSelected(bool selected) override;
    bool IsSelected() override;
    // IVelmoraScreenMgr
    int SetZOrder(int z) override;
    int CreatePlayerWindow() override;
    IVelmoraProgramMgr* CreateProgram(IProperty* program) override;
    int DestroyProgram(IVelmoraProgramMgr* program) override;
    IVelmoraProgramMgr* AddProgram(IVelmoraProgramMgr* program) override;
    void ClearPrograms() override;

    // ---- playback ----
    // A programme has finished (code 1) or the operator asked for the next (20485)
    // or previous (20484) programme.
    void AdvanceProgram(CVelmoraProgramImpl* programme, int code);
    // Places the window player's window at its place on the screen, on top.
    void PlaceProgramWindow(CVelmoraProgramWindowImpl* window);
    // The timer routines of the schedule.
    void CheckScheduledPrograms() { m_scheduler.CheckScheduledPrograms(); }
    void CheckInsertPrograms() { m_scheduler.CheckInsertPrograms(); }
    void StepBackgroundMusic() { m_scheduler.StepBackgroundMusic(); }
    const ProgrammeScheduler& Scheduler() const { return m_scheduler; }
    // 20483 while not playing: the result stored in the record, -1 without one.
    int ApplyScreenChange(PropertyChangeInfo* info);
    // 20489: with a monitor rectangle the windows move by its origin; without one
    // the z-order is asserted again.
    int ApplyPlacement(const RECT* monitor);

    CVelmoraProgramImpl* CurrentOrdered() const { return m_scheduler.CurrentOrdered(); }
    CVelmoraProgramImpl* CurrentInsert() const { return m_scheduler.CurrentInsert(); }
    const std::vector<CVelmoraProgramImpl*>& Programs() const { return m_programs; }
    const std::vector<CVelmoraProgramImpl*>& RunningStack() const { return m_scheduler.RunningStack(); }
    const std::vector<ProgramSlot>& TimedSlots() const { return m_scheduler.TimedSlots(); }
    const std::vector<ProgramSlot>& InsertSlots() const { return m_scheduler.InsertSlots(); }
    bool IsPlaying() const { return m_scheduler.IsPlaying(); }
    bool IsScreenHeld() const { return m_scheduler.IsScreenHeld(); }
    bool IsTopMost() const { return m_topMost; }
    QWidget* Widget() const;

    // ---- editing ----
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
    const CRectTrackerEx& ScreenTracker() const { return m_screenTracker; }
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

    // ---- painting ----
    void PaintScreen(QPainter& painter);
    // The part of the client area that the background is painted in; sets
    // `editing` when the frames of the selected programme are drawn on top.
    QRegion BuildPaintRegion(bool* editing = nullptr);

private:
    friend class ScreenPlayerWidget;
    // IScheduleSurface
    bool PrepareToPlay() override;
    void StopBegins() override;
    void StopEnded() override;
    void Repaint() override;
    void HideWindows(CVelmoraProgramImpl* programme) override;
    void RaiseWindows(CVelmoraProgramImpl* programme) override;

    // Tells the editor through the bus when the state is no longer `before`.
    void ReportPlayState(int before);
    void ApplyRunningZOrder();
    void RestoreZOrder();
    void MoveProgrammeWindows(QPoint offset);
    void OnWidgetGone();
    // The window moved or changed its size: the notification layer follows its bottom.
    void OnWindowPlaced();

    bool SelectedInList() const;
    std::vector<CVelmoraProgramWindowImpl*> SelectedWindows() const;
    CVelmoraProgramWindowImpl* FirstSelectedWindow() const;
    void ApplyWindowGeometry(CVelmoraProgramWindowImpl* window, QRect rect, int detail);
    void NotifyChanged(IProperty* object, int detail);
    CVelmoraProgramWindowImpl* PickWindow(QPoint point);
    void UpdateHitZone(QPoint point);
    void DragScreen(QPoint point);
    void FinishWindowTrack();
    QRect ClientRect() const;

    IScreenProperty* m_screen = nullptr;
    std::vector<CVelmoraProgramImpl*> m_programs;
    CVelmoraProgramImpl* m_notificationLayer = nullptr;
    ProgrammeScheduler m_scheduler{*this, m_programs};
    bool m_topMost = false;
    std::unique_ptr<ScreenPlayerWidget> m_widget;

    // editing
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
