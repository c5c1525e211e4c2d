/*
 * Declares a player that holds one of two back ends and a single play-time thread serving
 * whichever of them is in use.
 */
#pragma once
// The office player (type 6): presentations through the slide-show service, other
// documents as page images through the picture renderer.

#include "Annodel/items/PlayTimeThread.h"
#include "Annodel/items/Program.h"
#include "Annodel/renderers/PicPlay.h"

class ISlideShowPlayInterface;

class COfficeProgram final : public CProgram {
public:
    COfficeProgram(HWND target, IProperty* item);
    ~COfficeProgram() override;

    bool Play() override;
    bool Stop(bool release) override;
    bool Pause(bool flag) override;
    int GetStatus() override;
    bool PreparePlay(bool flag) override;
    int Timer(unsigned phase) override;
    void UpdatePlayRegion() override;

    bool HasRenderer() const { return m_play != nullptr; }
    bool HasSlideShow() const { return m_slideShow != nullptr; }

private:
    bool RePlay() override;
    bool StillRunning();
    void LoadEndRule();

    std::unique_ptr<CPicPlay> m_play;
    // With false, the loop just leaves when the target window has gone and raises no time-up.
    PlayTimeThread m_timeThread{false};
    bool m_alive = true;
    // Obtained from a getter and not deleted by this class, unlike the renderer, which it owns.
    ISlideShowPlayInterface* m_slideShow = nullptr;
};
