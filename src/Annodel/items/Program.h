#pragma once
// The item player family: one player per item of a playing programme window. The
// programme window keeps them under their _HPROGRAM handle, creates them by the
// item's type code, drives them from its timer and deletes them.
//
// Result conventions: Timer answers exactly 1 when the item has finished, any other
// value means it goes on.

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
    std::atomic<int> m_state{0};
    HWND m_target = nullptr;
    bool m_pauseResult = false;
    bool m_prepared = false;
    bool m_mute = false;
    int m_volume = 255;
    CVelmoraProgramWindowImpl* m_programWindow = nullptr;
};

// Reads end mode and end info of the item kinds that have them; false for others.
bool ReadEndRule(IProperty* item, int& mode, int& info);
// The end mode constants of the items.
constexpr int ITEM_END_BY_COUNT = 0;
constexpr int ITEM_END_BY_TIME = 1;
