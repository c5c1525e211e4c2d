#pragma once
// The media player plug-in outside the system (CLSID_MEDIA_PLAYER, IID_MEDIA_PLAYER
// of common/AnnodelIds.h): plays one media item into a window. Every query gives a
// new player object; Release deletes it. Only the operations below are relied on;
// the two reserved slots keep the table order of the outside component.

#include "common/PluginInterfaces.h"

#include <cstdint>

class IProperty;

class IMediaPlayerInterface : public IBaseInterface {
public:
    // Opens the item's file for the window; true when it can be played.
    virtual bool Open(IProperty* item, HWND window) = 0;
    virtual bool IsOpen() = 0;
    virtual int Reserved4() = 0;
    // Fits the picture to the window by the item's aspect ratio.
    virtual void FitPicture() = 0;
    virtual bool Play() = 0;
    // With release the media is closed.
    virtual bool Stop(bool release) = 0;
    virtual bool Pause(bool flag) = 0;
    // Plays again from the start.
    virtual bool RePlay() = 0;
    // 0 once the media has ended (or before it was played), 1 playing, 2 paused.
    virtual int GetPlayState() = 0;
    // -10000 silences; otherwise the 0-255 level.
    virtual void SetVolume(int volume) = 0;
    virtual int Reserved12() = 0;
    virtual void Repaint() = 0;
    // The position in 100-nanosecond units.
    virtual bool GetPosition(int64_t* position) = 0;
    virtual bool GetVideoSize(int* width, int* height) = 0;

protected:
    ~IMediaPlayerInterface() = default;
};
