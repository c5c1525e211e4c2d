/*
 * Opens the LED list nested in the current layout record as its own recordset.
 */
#include "DesignData/CLayoutDataRecordsetImpl.h"

#include "DesignData/CLEDDataRecordsetImpl.h"

namespace design {

ILEDDataRecordset* CLayoutDataRecordsetImpl::GetLEDList()
{
    return MakeRecordset<CLEDDataRecordsetImpl>(Child(Current().lstLEDs));
}

}  // namespace design
