#pragma once
// The Flash player (type 5): the item's movie in a Flash control over the target
// window (on Linux Ruffle in a web view, see flash/RuffleFlashControl.h). End mode 0
// counts passes of the movie, end mode 1 its play time; a pause does not count; the
// control holds the last pass by count on its last frame as that frame's time ends. A
// stop between two turns keeps the control (hidden) for the next turn, which plays
// the movie again in it; a releasing stop lets it go. A movie the engine has
// not begun twenty seconds after it was asked to play is traced, let go and counted
// as ended.

#include "Annodel/items/Program.h"
#include "Annodel/items/flash/FlashControl.h"

#include <memory>

class CFlashProgram final : public CProgram {
public:
    CFlashProgram(HWND target, IProperty* item) : CProgram(target, item) {}
    ~CFlashProgram() override;

    bool Play() override;
    bool Stop(bool release) override;
    bool Pause(bool flag) override;
    bool GetStopEvent() override;
    bool PreparePlay(bool flag) override;
    int Timer(unsigned phase) override;
    void UpdatePlayRegion() override;

    // The control while the item is prepared, else null.
    flash::IFlashControl* Control() const { return m_control.get(); }

private:
    bool RePlay() override;
    bool HasControlWindow() const { return m_control && m_control->IsWindow(); }
    // By count, whether the pass about to play (or playing) is the item's last.
    bool LastPass() const;
    // The control's window went down (the movie could not be played): traced once.
    void TraceLostControl();
    // True (traced, the control let go) when the engine has not begun to play the
    // movie within the time allowed since the play was asked for.
    bool StartOverdue();

    std::unique_ptr<flash::IFlashControl> m_control;
    uint32_t m_lastTick = 0;
    uint32_t m_askedTick = 0;  // when the pass that waits for the engine was asked for
    int64_t m_elapsed = 0;
    bool m_lossTraced = false;
};
