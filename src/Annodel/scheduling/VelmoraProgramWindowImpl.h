#pragma once
// The programme-window player: shows one programme window of a programme and plays
// its items one after another. It polls the current item on a timer (the
// "QueryTime" interval), steps to the next item when the current one has finished,
// and after the last item asks its programme player whether the cycle is over.
// Everything runs on the user-interface thread.

#include "Annodel/PlayerClock.h"
#include "common/player/IVelmoraProgramWindowMgr.h"

#include <QRect>

#include <memory>
#include <vector>

class CProgram;
class CVelmoraProgramImpl;
class IProgramWndProperty;
class IVelmoraScreenMgr;
class ProgramWindowWidget;
struct PropertyChangeInfo;

class CVelmoraProgramWindowImpl final : public IVelmoraProgramWindowMgr {
public:
    CVelmoraProgramWindowImpl();
    ~CVelmoraProgramWindowImpl();
    CVelmoraProgramWindowImpl(const CVelmoraProgramWindowImpl&) = delete;
    CVelmoraProgramWindowImpl& operator=(const CVelmoraProgramWindowImpl&) = delete;

    // The poll interval of every window player, read from "runinfo.ini" of the
    // program folder (section "QueryTime", key "time", 500 by default; values below
    // kMinPollInterval are raised to it, text that is no number keeps 500).
    static int PollInterval();
    static int ReadPollInterval();
    static constexpr int kMinPollInterval = 50;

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
    IPlayerMgr* GetParent() override;
    IPlayerMgr* GetScreenPlayer() override;
    HWND GetHwnd() override;
    bool SetSelected(bool selected) override;
    bool IsSelected() override;
    // IVelmoraProgramWindowMgr
    HPROGRAM CreateItem(IProperty* item) override;
    bool DestroyItem(HPROGRAM item) override;
    int ShowPlayerWindow() override;
    void HidePlayerWindow() override;
    int Reserved18() override { return 0; }
    void AddItemPlayer(HPROGRAM item) override;
    void ClearItemPlayers() override;

    // Set by the programme player that creates this player.
    void SetProgramPlayer(CVelmoraProgramImpl* programme) { m_programme = programme; }
    void SetScreenPlayer(IVelmoraScreenMgr* screen) { m_screenPlayer = screen; }
    CVelmoraProgramImpl* GetProgramPlayer() const { return m_programme; }

    // False (and finished) without items; else prepares every item.
    bool PrepareItems(bool flag);
    void UpdatePlayRegion();
    // The bits of the change record that could not be applied; -1 without object or record.
    int ApplyWindowChange(PropertyChangeInfo* info);
    void EnableWindow(bool enable);

    bool IsFinished() const { return m_finished; }
    CProgram* CurrentItem() const { return m_current; }
    int Volume() const { return m_volume; }
    bool Mute() const { return m_mute; }
    const QRect& TrackerRect() const { return m_tracker; }
    // The screen window moved or sized this window: its frame follows.
    void SetTrackerRect(const QRect& rect) { m_tracker = rect; }
    ProgramWindowWidget* Widget() const { return m_widget.get(); }
    size_t ItemCount() const { return m_items.size(); }

    // The timer handler (ids 1 poll, 2 end of a preview, others to the item).
    void OnTimer(int id);

private:
    CProgram* Find(HPROGRAM handle) const;
    bool CreateWindowIfNeeded();
    void ShowNoActivate();
    void HideWindow();
    void AfterCycleDone();
    void NotifyDesktopPlace();

    IProgramWndProperty* m_property = nullptr;
    std::vector<CProgram*> m_items;
    IVelmoraScreenMgr* m_screenPlayer = nullptr;
    CVelmoraProgramImpl* m_programme = nullptr;
    QRect m_tracker;
    int m_state = 0;
    CProgram* m_current = nullptr;
    bool m_finished = false;
    bool m_inTimer = false;
    int m_volume = 255;
    bool m_mute = false;
    std::unique_ptr<ProgramWindowWidget> m_widget;
    std::unique_ptr<IPlayerTimer> m_pollTimer;
    std::unique_ptr<IPlayerTimer> m_previewTimer;
};
