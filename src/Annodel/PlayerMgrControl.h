#pragma once
// The screen player: one window per screen that covers the screen's rectangle on
// the desktop and holds the screen's programme players. This is the playback core
// that the programme and window players rely on: programme creation, in-order
// programmes one after another, loop programmes all the time, the background-music
// step every 500 ms and the placing of programme windows.

#include "Annodel/PlayerClock.h"
#include "common/player/IVelmoraScreenMgr.h"

#include <memory>
#include <vector>

class CVelmoraProgramImpl;
class CVelmoraProgramWindowImpl;
class IScreenProperty;
class QWidget;

class CPlayerMgrControl final : public IVelmoraScreenMgr {
public:
    CPlayerMgrControl();
    ~CPlayerMgrControl();
    CPlayerMgrControl(const CPlayerMgrControl&) = delete;
    CPlayerMgrControl& operator=(const CPlayerMgrControl&) = delete;

    // IBaseInterface / INotifySink
    int GetStatus() override { return 0; }
    int Release() override;
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    // IPlayerMgr
    int Play() override;
    int Stop(bool release) override;
    int Pause(bool flag) override;
    int GetState() override { return m_state; }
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

    // A programme has finished (code 1) or the operator asked for the next (20485)
    // or previous (20484) programme.
    void AdvanceProgram(CVelmoraProgramImpl* programme, int code);
    // Places the window player's window at its place on the screen.
    void PlaceProgramWindow(CVelmoraProgramWindowImpl* window);
    // The editor's selection (a programme, window or item player, or null).
    void ApplySelection(IPlayerMgr* selected);

    CVelmoraProgramImpl* CurrentOrdered() const { return m_currentOrdered; }
    const std::vector<CVelmoraProgramImpl*>& Programs() const { return m_programs; }
    QWidget* Widget() const { return m_widget.get(); }

private:
    bool StartOrdered(size_t from);
    void MusicStep();

    IScreenProperty* m_screen = nullptr;
    std::vector<CVelmoraProgramImpl*> m_programs;
    CVelmoraProgramImpl* m_notificationLayer = nullptr;
    std::vector<CVelmoraProgramImpl*> m_ordered;
    std::vector<CVelmoraProgramImpl*> m_loop;
    std::vector<CVelmoraProgramImpl*> m_music;
    CVelmoraProgramImpl* m_currentOrdered = nullptr;
    int m_state = 0;
    std::unique_ptr<QWidget> m_widget;
    std::unique_ptr<IPlayerTimer> m_musicTimer;
};
