/*
 * Carries out the cycle's steps by passing each one on, to a callback, the link core or the
 * device. The verifier, address and check helpers work on the same LinkModeContext, which is held
 * by reference and must outlive this object.
 */
#include "Halvern/detect/LinkModeSteps.h"

#include "Halvern/detect/LinkModeContext.h"
#include "Halvern/link/MCBLinkCore.h"
#include "common/usb/ILPC23XXChipCommInterface.h"

LinkModeSteps::LinkModeSteps(LinkModeContext& context)
    : m_context(context), m_verifier(context), m_addresses(context), m_checks(context)
{
}

void LinkModeSteps::ParseManageMCBoardData()
{
    if (parseBoardData)
        parseBoardData();
}

void LinkModeSteps::PatrolPowerCard()
{
    if (patrolPowerCard)
        patrolPowerCard();
}

void LinkModeSteps::ReadEnvironmentMonitor()
{
    if (readEnvironmentMonitor)
        readEnvironmentMonitor();
}

void LinkModeSteps::KeepAlive()
{
    // The device object can be missing; the keep-alive is then skipped.
    if (ILPC23XXChipCommInterface* device = m_context.core.Device())
        device->KeepAlive(kKeepAliveTimeoutMs);
}

void LinkModeSteps::ScanReceiverCards()
{
    if (scanReceiverCards)
        scanReceiverCards();
}

void LinkModeSteps::SyncParameterBlock()
{
    m_context.core.SyncParameterBlock();
}

void LinkModeSteps::SyncMemoryDataBlocks()
{
    m_context.core.SyncMemoryDataBlocks();
}
