#include "Halvern/startup/SenderStartupLink.h"

#include "Halvern/link/LinkOperationState.h"
#include "Halvern/startup/SenderStartup.h"

int SenderStartupLink::InitMCB(MCBLinkCore& core)
{
    if (&core != &m_core)
        return 0;
    // The dialog starts a card only to run a loaded driver file.
    m_state.runMode = 1;
    m_state.driverLoaded = true;
    const int started = m_startup.InitMCB();
    m_state.boardInitOk = started != 0;
    return started;
}
