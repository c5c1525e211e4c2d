#pragma once
// The programme player: plays one programme of a screen. It starts, pauses and
// stops its programme-window players together, counts the programme's play time on
// a timing thread (pauses excluded), decides when a cycle is over and whether
// another one follows, and plays the background-music playlist.

#include "Annodel/PlayerClock.h"
#include "common/QuibUseThread.h"
#include "common/player/IVelmoraProgramMgr.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CBKMusic;
class CVelmoraProgramWindowImpl;
class IProgramProperty;
class IVelmoraScreenMgr;

class CVelmoraProgramImpl final : public IVelmoraProgramMgr {
public:
    CVelmoraProgramImpl();
    ~CVelmoraProgramImpl();
    CVelmoraProgramImpl(const CVelmoraProgramImpl&) = delete;
    CVelmoraProgramImpl& operator=(const CVelmoraProgramImpl&) = delete;

    // IBaseInterface / INotifySink
    int GetStatus() override { return 0; }
    int Release() override;
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    // IPlayerMgr
    int Play() override;
    int Stop(bool release) override;
    int Pause(bool flag) override;
    int GetState() override { return m_state.load(); }
    bool SetProperty(IProperty* object) override;
    IProperty* GetProperty() override;
    IPlayerMgr* GetParent() override { return m_parent; }
    IPlayerMgr* GetScreenPlayer() override;
    HWND GetHwnd() override;
    bool SetSelected(bool) override { return true; }
    bool IsSelected() override { return true; }
    // IVelmoraProgramMgr
    IVelmoraProgramWindowMgr* CreateProgramWindow(IProperty* window) override;
    int DestroyProgramWindow(IVelmoraProgramWindowMgr* window) override;
    void AddProgramWindow(IVelmoraProgramWindowMgr* window) override;
    void ClearProgramWindows() override;

    // Set by the screen player that creates this player.
    void SetScreenPlayer(IVelmoraScreenMgr* screen) { m_screenPlayer = screen; }
    void SetParent(IPlayerMgr* parent) { m_parent = parent; }

    // Operations the screen player calls directly.
    int AdvanceBackgroundMusic();
    bool IsAtInsertTurnStart() const;
    void PrepareProgramWindows(bool flag);
    void EnableProgramWindows(bool enable);
    int GetContentLeft() const;
    int GetContentTop() const;
    int GetContentRight() const;
    int GetContentBottom() const;
    void UpdateFirstWindowRegion();

    // Tests: the music player made for each run (a fake in tests).
    using MusicFactory = std::function<std::unique_ptr<CBKMusic>()>;
    void SetMusicFactory(MusicFactory factory);
    int Elapsed() const { return m_elapsed.load(); }
    int Remaining() const { return m_remaining; }
    bool Again() const { return m_again; }
    const std::vector<std::wstring>& Playlist() const { return m_playlist; }
    int TrackIndex() const { return m_trackIndex; }
    CVelmoraProgramWindowImpl* CurrentWindow() const { return m_currentWindow; }
    const std::vector<CVelmoraProgramWindowImpl*>& Windows() const { return m_windows; }

private:
    bool InList(CVelmoraProgramWindowImpl* window) const;
    void StartWindows();
    int CycleOver();
    void ApplyMusicVolume();
    void TimingLoop();
    bool MusicEnabled() const;

    IProgramProperty* m_property = nullptr;
    std::vector<CVelmoraProgramWindowImpl*> m_windows;
    IVelmoraScreenMgr* m_screenPlayer = nullptr;
    IPlayerMgr* m_parent = nullptr;
    std::atomic<int> m_state{0};
    CVelmoraProgramWindowImpl* m_currentWindow = nullptr;
    std::atomic<int> m_elapsed{0};
    PlayEvent m_stopEvent{false};
    int m_remaining = 0;
    bool m_again = false;
    int m_volume = 1000;
    bool m_mute = false;
    std::vector<std::wstring> m_playlist;
    std::unique_ptr<CBKMusic> m_music;
    MusicFactory m_musicFactory;
    int m_trackIndex = -1;
    std::unique_ptr<CQuibUseThread<CVelmoraProgramImpl>> m_timer;
};
