#pragma once
// The item player family: one player per item of a playing programme window. The
// programme window keeps them under their _HPROGRAM handle, creates them by the
// item's type code, drives them from its timer and deletes them.
//
// Result conventions: Timer answers exactly 1 when the item has finished, any other
// value means it goes on.

#include "Annodel/items/ItemEndRule.h"
#include "Annodel/items/PlayTimeThread.h"
#include "common/player/IVelmoraProgramWindowMgr.h"
#include "common/property/IProperty.h"
#include "platform/Types.h"

#include <atomic>
#include <memory>

class CVelmoraProgramWindowImpl;
class QPainter;
class QWidget;

class CProgram : public _HPROGRAM {
public:
    CProgram(HWND target, IProperty* item);
    ~CProgram() override;
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    // Starts the item, or resumes it after a pause; false when it did not start.
    virtual bool Play();
    virtual bool Stop(bool release);
    virtual bool Pause(bool flag);
    // 0 stopped, 1 playing, 2 paused.
    int GetStatus() override;
    // True when the played content has reached its end.
    virtual bool GetStopEvent();
    virtual bool PreparePlay(bool flag);
    // Phase 1: the programme window's poll; phase 2: a preview's poll.
    virtual int Timer(unsigned phase);
    virtual int Reserved8(int, int);
    virtual void SetProgramWindow(CVelmoraProgramWindowImpl* window);
    virtual CVelmoraProgramWindowImpl* GetProgramWindow();
    virtual IProperty* GetProperty();
    // Re-fits the played picture to the target window.
    virtual void UpdatePlayRegion();
    void UpdateMute(bool mute) override;
    void UpdateVolume(int volume) override;
    virtual void Draw(QPainter* painter);

    // The window the item is drawn into: the programme window's own window (made
    // when the window player shows itself), else the one given at construction.
    HWND TargetWindow() const;
    QWidget* TargetWidget() const;

protected:
    // Plays the content again from its start; false when it cannot.
    virtual bool RePlay() { return false; }
    // Asks the end rule at a poll, with whether the content's pass has ended and
    // whether the play time is up: 1 when the item is done, else `goOn`. A pass to
    // play again is replayed; a replay that fails ends the item.
    int PollEnd(bool passEnded, bool timeUp, int goOn);
    // The item starts from its beginning: the end rule takes its count or play
    // time; by time the play-time thread restarts with it (the one given, or one
    // made then that raises the time-up when the window has gone).
    void StartEndRule(PlayTimeThread& thread);
    void StartEndRule(std::unique_ptr<PlayTimeThread>& thread);
    // Whether a stop releases the media: when asked to, and also unless the user
    // setting PlayParameter/NOBufFrame is other than "true" (then the last frame
    // stays up and `keptNote` goes to the run log).
    static bool StopReleases(bool release, const char* keptNote);
    // The item stopped: a running play-time thread is told, the rule forgets.
    void StopEndRule(PlayTimeThread* thread);

    ItemEndRule m_end;
    std::atomic<int> m_state{0};
    HWND m_target = nullptr;
    bool m_pauseResult = false;
    bool m_prepared = false;
    bool m_mute = false;
    int m_volume = 255;
    CVelmoraProgramWindowImpl* m_programWindow = nullptr;
};
