#include "common/design/lib/CLayoutDataRecordsetImpl.h"

#include "common/design/lib/CLEDDataRecordsetImpl.h"

namespace design {

ILEDDataRecordset* CLayoutDataRecordsetImpl::GetLEDList()
{
    return MakeRecordset<CLEDDataRecordsetImpl>(Child(Current().lstLEDs));
}

}  // namespace design
