#pragma once
// The face that the three player levels of the screen player engine share: the
// screen player, the programme player and the programme-window player. The editor
// and the content services (clock, countdown) hold players through it.
// IVelmoraScreenMgr, IVelmoraProgramMgr and IVelmoraProgramWindowMgr derive from it
// and add their own operations behind IsSelected; their table order is part of the
// contract between modules, like this one's.

#include "common/PluginInterfaces.h"

class IProperty;

class IPlayerMgr : public INotifySink {
public:
    // Start from the beginning when stopped, resume when paused.
    virtual int Play() = 0;
    // The flag is passed down to the item players: release their engines when set.
    virtual int Stop(bool release) = 0;
    virtual int Pause(bool flag) = 0;
    // 0 stopped, 1 playing, 2 paused.
    virtual int GetState() = 0;
    // Binds the player to its solution object (screen, programme or programme window).
    virtual bool SetProperty(IProperty* object) = 0;
    virtual IProperty* GetProperty() = 0;
    // The player one level up; a screen player answers null.
    virtual IPlayerMgr* GetParent() = 0;
    // The screen player of this player; a screen player answers itself.
    virtual IPlayerMgr* GetScreenPlayer() = 0;
    // The player's own window; the programme player answers its screen player's.
    virtual HWND GetHwnd() = 0;
    virtual bool SetSelected(bool selected) = 0;
    virtual bool IsSelected() = 0;

protected:
    ~IPlayerMgr() = default;
};
