/*
 * Opens the two lists nested in the current HUB record as recordsets of their own, so the answers
 * depend on the current position.
 */
#include "DesignData/CHUBListDataImpl.h"

#include "DesignData/CModuleListDataImpl.h"
#include "DesignData/CPlnnListDataImpl.h"

namespace design {

IPlnnListDataInterface* CHUBListDataImpl::GetPlnnList()
{
    return MakeRecordset<CPlnnListDataImpl>(Child(Current().lstPlnn));
}

IModuleDataInterface* CHUBListDataImpl::GetModuleList()
{
    return MakeRecordset<CModuleListDataImpl>(Child(Current().lstModules));
}

}  // namespace design
