#pragma once
// The programme player: plays one programme of a screen with its programme
// windows, its cycle rules and its background music. Slots 0-13 are those of
// IPlayerMgr.

#include "common/player/IPlayerMgr.h"

class IVelmoraProgramWindowMgr;

class IVelmoraProgramMgr : public IPlayerMgr {
public:
    // Null when the player cannot be made; the window itself is created later.
    virtual IVelmoraProgramWindowMgr* CreateProgramWindow(IProperty* window) = 0;
    // 0 when the player was in the list (and is deleted now), else -1.
    virtual int DestroyProgramWindow(IVelmoraProgramWindowMgr* window) = 0;
    virtual void AddProgramWindow(IVelmoraProgramWindowMgr* window) = 0;
    // Empties the list without deleting the players.
    virtual void ClearProgramWindows() = 0;

protected:
    ~IVelmoraProgramMgr() = default;
};
