/*
 * Resets the status when the position returns to the first box, and opens that box's module
 * positions.
 */
#include "common/design/lib/CLogicLargeScreenBoxDataListImpl.h"

#include "common/design/lib/CModulePosDataImpl.h"

namespace design {

bool CLogicLargeScreenBoxDataListImpl::MoveFirst()
{
    if (!CSnapshotRecordset::MoveFirst())
        return false;
    // Reached only when a first box exists.
    SetStatus(0);
    return true;
}

IModulePosDataInterface* CLogicLargeScreenBoxDataListImpl::GetModulePosList()
{
    return MakeRecordset<CModulePosDataImpl>(Child(Current().lstModulePos));
}

}  // namespace design
