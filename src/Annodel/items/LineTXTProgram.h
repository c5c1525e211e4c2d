#pragma once
// The single-line text player (type 10): scrolls the item's text through the
// scroller; ends after a number of passes (mode 0) or a play time (mode 1).

#include "Annodel/items/PlayTimeThread.h"
#include "Annodel/items/Program.h"
#include "Annodel/renderers/TXTPlay.h"

class CLineTXTProgram final : public CProgram {
public:
    CLineTXTProgram(HWND target, IProperty* item);
    ~CLineTXTProgram() override;

    bool Play() override;
    bool Stop(bool release) override;
    bool Pause(bool flag) override;
    int GetStatus() override;
    bool PreparePlay(bool flag) override;
    int Timer(unsigned phase) override;

    CTXTPlay* Scroller() const { return m_play.get(); }

private:
    bool RePlay() override;

    std::unique_ptr<CTXTPlay> m_play;
    std::unique_ptr<PlayTimeThread> m_timeThread;
};
