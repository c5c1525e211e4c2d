/*
 * Adds a status reset to the move to the first box, done only when the base class moved, and opens
 * the current box's module positions.
 */
#include "DesignData/CLogicLargeScreenBoxDataListImpl.h"

#include "DesignData/CModulePosDataImpl.h"

namespace design {

bool CLogicLargeScreenBoxDataListImpl::MoveFirst()
{
    if (!CSnapshotRecordset::MoveFirst())
        return false;
    SetStatus(0);
    return true;
}

IModulePosDataInterface* CLogicLargeScreenBoxDataListImpl::GetModulePosList()
{
    return MakeRecordset<CModulePosDataImpl>(Child(Current().lstModulePos));
}

}  // namespace design
