/*
 * Opens the current logic screen for its getters and makes recordsets of its boxes, lines and
 * sockets. A null screen reference is met in two ways: Screen() falls back to a default record,
 * the three list methods return null.
 */
#include "common/design/lib/CLogicScreenDataImpl.h"

#include "common/design/lib/CLogicLargeScreenBoxDataListImpl.h"
#include "common/design/lib/CLogicLargeScreenLineListImpl.h"
#include "common/design/lib/CMCBSocketDataImpl.h"

namespace design {

const LogicScreenRecord& CLogicScreenDataImpl::Screen() const
{
    // Static, because the caller gets a reference that must outlive this call.
    static const LogicScreenRecord kNone{};
    const LogicScreenRef& screen = Current();
    return screen ? *screen : kNone;
}

ILogicLargeScreenBoxDataListInterface* CLogicScreenDataImpl::GetBoxDataList()
{
    const LogicScreenRef& screen = Current();
    if (!screen)
        return nullptr;
    // The screen reference goes along with the list, since the list lives inside the screen
    // record.
    return MakeRecordset<CLogicLargeScreenBoxDataListImpl>(ShareList(screen, screen->lstBoxes));
}

ILogicLargeScreenLineListInterface* CLogicScreenDataImpl::GetLineList()
{
    const LogicScreenRef& screen = Current();
    if (!screen)
        return nullptr;
    return MakeRecordset<CLogicLargeScreenLineListImpl>(ShareList(screen, screen->lstLines));
}

IMCBSocketDataInterface* CLogicScreenDataImpl::GetMCBSocketData()
{
    const LogicScreenRef& screen = Current();
    if (!screen)
        return nullptr;
    return MakeRecordset<CMCBSocketDataImpl>(ShareList(screen, screen->mcb.lstSockets));
}

}  // namespace design
