#include "Halvern/SenderStartupLink.h"

#include "Halvern/LinkOperationState.h"
#include "Halvern/SenderStartup.h"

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
