#pragma once
// The screen-player service of the player plug-in (CLSID_ANNODEL,
// IID_VELMORA_SCREEN_MAN): the editor creates and removes one screen player per
// screen through it and tells it what is selected. The service belongs to the
// plug-in: Release does nothing.

#include "common/PluginInterfaces.h"

class IProperty;
class IPlayerMgr;
class IVelmoraScreenMgr;

class IVelmoraScreenMan : public INotifySink {
public:
    // Null when the player cannot be made; its window is created by the caller.
    virtual IVelmoraScreenMgr* CreateScreenPlayer(IProperty* screen) = 0;
    // True when the player was listed and is now deleted.
    virtual bool DestroyScreenPlayer(IVelmoraScreenMgr* player) = 0;
    virtual bool SetSelectedPlayer(IPlayerMgr* player) = 0;
    // Always true; nothing calls it.
    virtual bool Reserved6() = 0;
    virtual IPlayerMgr* GetSelectedPlayer() = 0;
    // The service owns the player from now on.
    virtual void AttachScreenPlayer(IVelmoraScreenMgr* player) = 0;
    // Forgets every player without deleting it; the caller takes them over.
    virtual void ClearScreenPlayers() = 0;

protected:
    ~IVelmoraScreenMan() = default;
};
