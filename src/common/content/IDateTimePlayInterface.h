#pragma once
// The clock service (plug-in "FA080199-1F07-4dc9-98AD-2CBEB9709FE4", interface
// IID_DATE_TIME_PLAY): every query makes a new clock player for one clock item; the
// caller owns it until Release. The screen player engine initialises it with the
// item's window, the item and the two players that own the window, then drives it.

#include "common/PluginInterfaces.h"

class IProperty;
class IPlayerMgr;

constexpr const char* CLSID_DATE_TIME_PLAY = "FA080199-1F07-4dc9-98AD-2CBEB9709FE4";
constexpr int32_t IID_DATE_TIME_PLAY = 1;

class IDateTimePlayInterface : public INotifySink {
public:
    // Item window, the clock item, its programme-window player and that player's
    // screen player. 0 on success, -1 when the window is missing, the item is not a
    // clock item or its objects are missing.
    virtual int Init(HWND window, IProperty* item, IPlayerMgr* programWindow, IPlayerMgr* screen) = 0;
    // 0 on success, -1 after a failed Init.
    virtual int Play() = 0;
    virtual int Pause() = 0;
    // Stops the drawing thread; with release the player forgets window and item.
    virtual int Stop(bool release) = 0;
    // 0 stopped, 1 playing, 2 paused.
    virtual int GetState() = 0;
    // True while the state is not 0.
    virtual bool IsActive() = 0;
    // Draws the current face now; the argument is not used and callers ignore the result.
    virtual int Render(void* unused) = 0;

protected:
    ~IDateTimePlayInterface() = default;
};
