#pragma once
// The picture player (type 8) and the text player (type 4): the item's pages through
// the picture renderer, the end rule counted in renderer passes (mode 0) or in
// shown time on the play-time thread (mode 1).

#include "Annodel/items/PlayTimeThread.h"
#include "Annodel/items/Program.h"
#include "Annodel/renderers/PicPlay.h"

class CPictureProgram : public CProgram {
public:
    CPictureProgram(HWND target, IProperty* item);
    ~CPictureProgram() override;

    bool Play() override;
    bool Stop(bool release) override;
    bool Pause(bool flag) override;
    int GetStatus() override;
    bool GetStopEvent() override { return false; }
    bool PreparePlay(bool flag) override;
    int Timer(unsigned phase) override;
    int Reserved8(int, int) override { return -1; }

    CPicPlay* Renderer() const { return m_play.get(); }

protected:
    CPictureProgram(HWND target, IProperty* item, const char* kind, int type, bool timeUpWhenGone);
    bool RePlay() override;
    void PrepareRenderer();

    const char* m_kind;
    const int m_type;
    std::unique_ptr<CPicPlay> m_play;
    PlayTimeThread m_timeThread;
};

class CTextProgram final : public CPictureProgram {
public:
    CTextProgram(HWND target, IProperty* item);
    bool Play() override;
    bool PreparePlay(bool flag) override;
    int Reserved8(int, int) override { return 0; }

protected:
    bool RePlay() override;
};
