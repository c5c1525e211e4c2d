/*
 * Opens the current HUB's pins and modules as recordsets of their own, with null standing for an
 * empty list.
 */
#include "common/design/lib/CHUBListDataImpl.h"

#include "common/design/lib/CModuleListDataImpl.h"
#include "common/design/lib/CPlnnListDataImpl.h"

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
