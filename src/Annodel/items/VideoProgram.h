#pragma once
// The media player (type 7): plays the item's file through the media player
// plug-in into the programme window.

#include "Annodel/items/Program.h"
#include "Annodel/items/ProgressWatch.h"

class IMediaPlayerInterface;

class CVideoProgram final : public CProgram {
public:
    CVideoProgram(HWND target, IProperty* item);
    ~CVideoProgram() override;

    bool Play() override;
    bool Stop(bool release) override;
    bool Pause(bool flag) override;
    bool GetStopEvent() override;
    bool PreparePlay(bool flag) override;
    int Timer(unsigned phase) override;
    int Reserved8(int, int) override { return -1; }
    void UpdatePlayRegion() override;
    void UpdateMute(bool mute) override;
    void UpdateVolume(int volume) override;
    void Draw(QPainter* painter) override;
    bool GetVideoSize(int* width, int* height);

    IMediaPlayerInterface* MediaPlayer() const { return m_media; }
    bool IsPrepared() const { return m_prepared; }

private:
    bool RePlay() override;
    void ApplyVolume();
    bool KeptForNextPass(bool releaseAsked, bool ended) const;

    // True (traced, the medium released) when the medium plays but its position has
    // stood still for longer than the watch allows: the item counts as ended.
    bool Stalled();

    IMediaPlayerInterface* m_media = nullptr;
    // A medium whose position has not moved for eight seconds while it plays is
    // counted as ended, so that its window goes on.
    ProgressWatch m_progress{8000};
};
