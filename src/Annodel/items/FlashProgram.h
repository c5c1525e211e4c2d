#pragma once
// The Flash player (type 5). No Flash engine exists on this system: the window
// shows its background and the movie counts as one pass that ends at once, so end
// mode 0 counts passes and end mode 1 runs on the play time. This is traced once.

#include "Annodel/items/Program.h"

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

    // Whether the "no Flash engine" trace was written in this process.
    static bool EngineMissingTraced();

private:
    bool RePlay() override;
    bool m_hasControl = false;  // the stand-in of the movie control
    uint32_t m_lastTick = 0;
    int64_t m_elapsed = 0;
};
