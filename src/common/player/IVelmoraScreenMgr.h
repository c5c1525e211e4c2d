#pragma once
// The screen player: one window per screen of the open solution, which decides
// which of its programmes play. Slots 0-13 are those of IPlayerMgr.

#include "common/player/IPlayerMgr.h"

class IVelmoraProgramMgr;

class IVelmoraScreenMgr : public IPlayerMgr {
public:
    // Shows the window at the screen's rectangle at level z.
    virtual int SetZOrder(int z) = 0;
    // Creates the window hidden.
    virtual int CreatePlayerWindow() = 0;
    virtual IVelmoraProgramMgr* CreateProgram(IProperty* program) = 0;
    virtual int DestroyProgram(IVelmoraProgramMgr* program) = 0;
    // Non-null on success.
    virtual IVelmoraProgramMgr* AddProgram(IVelmoraProgramMgr* program) = 0;
    virtual void ClearPrograms() = 0;

protected:
    ~IVelmoraScreenMgr() = default;
};
