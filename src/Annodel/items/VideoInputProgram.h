#pragma once
// The video-input player (type 9): a live input through the capture object, or
// through the media player plug-in when the item's source kind says so.

#include "Annodel/items/CaptureVideo.h"
#include "Annodel/items/PlayTimeThread.h"
#include "Annodel/items/Program.h"

class IMediaPlayerInterface;

class CVideoInputProgram final : public CProgram {
public:
    CVideoInputProgram(HWND target, IProperty* item);
    ~CVideoInputProgram() override;

    bool Play() override;
    bool Stop(bool release) override;
    bool Pause(bool flag) override;
    bool PreparePlay(bool flag) override;
    int Timer(unsigned phase) override;
    int Reserved8(int, int) override { return -1; }
    void UpdatePlayRegion() override;
    void UpdateMute(bool mute) override;
    void UpdateVolume(int volume) override;

    CCaptureVideo& Capture() { return m_capture; }
    bool UsesMediaPlayer() const { return m_media != nullptr; }

private:
    bool MediaSource() const;
    void ApplyVolume();
    void FitVideoWindow();

    CCaptureVideo m_capture;
    std::unique_ptr<PlayTimeThread> m_timeThread;
    IMediaPlayerInterface* m_media = nullptr;
};
