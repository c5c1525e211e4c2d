#pragma once
// The screen player: one frameless window per screen that covers the
// screen's rectangle on the desktop and holds the screen's programme players. Its
// ProgrammeScheduler plays the programmes (in order one after another, timed at
// their play periods, inserted every N seconds, in a loop all the time) and steps
// the background music; its ScreenEditController edits the screen while it does
// not play (the screen and the selected programme's windows picked, dragged and
// resized with the mouse, moved by presets and arrow keys, locked and unlocked,
// the context menu). The screen player itself owns the programmes and the window,
// follows screen changes, keeps the z-order and paints the screen; the window
// (ScreenPlayerWidget) only forwards its events here.

#include "Annodel/scheduling/ProgrammeScheduler.h"
#include "Annodel/screen/ScreenEditController.h"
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

    // ---- editing (while not playing), by the edit controller ----
    ScreenEditController& Editor() { return m_editor; }
    void ApplySelection(IPlayerMgr* selected) { m_editor.ApplySelection(selected); }
    CVelmoraProgramImpl* SelectedProgram() const { return m_editor.SelectedProgram(); }
    bool IsScreenSelected() const { return m_editor.IsScreenSelected(); }
    void OnCommand(int id) { m_editor.OnCommand(id); }
    void ApplyPreset(int command) { m_editor.ApplyPreset(command); }
    bool NudgeSelection(int direction) { return m_editor.NudgeSelection(direction); }
    bool ResizeSelection(int direction) { return m_editor.ResizeSelection(direction); }
    bool StepSelection(int direction, bool resize) { return m_editor.StepSelection(direction, resize); }
    std::unique_ptr<QMenu> BuildContextMenu(const EditorPlayState& editor);
    static EditorPlayState QueryEditorPlayState() { return ScreenEditController::QueryEditorPlayState(); }
    IProperty* MenuTarget() const { return m_editor.MenuTarget(); }
    int HitZone() const { return m_editor.HitZone(); }
    bool IsOverWindow() const { return m_editor.IsOverWindow(); }
    const CRectTrackerEx& ScreenTracker() const { return m_editor.ScreenTracker(); }
    void SetActive(bool active) { m_editor.SetActive(active); }
    static QSize DesktopSize() { return ScreenEditController::DesktopSize(); }
    static void SetDesktopSize(QSize size) { ScreenEditController::SetDesktopSize(size); }
    void MousePress(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
    {
        m_editor.MousePress(point, button, modifiers);
    }
    void MouseMove(QPoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
    {
        m_editor.MouseMove(point, buttons, modifiers);
    }
    void MouseRelease(QPoint point, Qt::MouseButton button) { m_editor.MouseRelease(point, button); }
    bool KeyPress(int key, Qt::KeyboardModifiers modifiers) { return m_editor.KeyPress(key, modifiers); }
    Qt::CursorShape CursorShape(QPoint point) const { return m_editor.CursorShape(point); }
    void ShowContextMenu(QPoint global) { m_editor.ShowContextMenu(global); }

    // What the edit controller works on.
    IScreenProperty* ScreenObject() const { return m_screen; }
    // The screen window's client area (the screen's size without a window).
    QRect ClientRect() const;
    void Repaint() override;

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

    IScreenProperty* m_screen = nullptr;
    std::vector<CVelmoraProgramImpl*> m_programs;
    CVelmoraProgramImpl* m_notificationLayer = nullptr;
    ProgrammeScheduler m_scheduler{*this, m_programs};
    bool m_topMost = false;
    std::unique_ptr<ScreenPlayerWidget> m_widget;
    ScreenEditController m_editor{*this};
};
