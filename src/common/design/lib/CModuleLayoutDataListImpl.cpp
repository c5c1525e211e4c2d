/*
 * Opens what is nested in the current module layout as recordsets of its own. The three lists go
 * through Child, the two single bitmaps through SingleRecordList, which lets one recordset class
 * serve both bitmap lists and lone bitmaps.
 */
#include "common/design/lib/CModuleLayoutDataListImpl.h"

#include "common/design/lib/CBitmapDataRecordsetImpl.h"
#include "common/design/lib/CExecPointDataRecordsetImpl.h"
#include "common/design/lib/CLayoutDataRecordsetImpl.h"

namespace design {

IExecPointDataRecordset* CModuleLayoutDataListImpl::GetExecPointList()
{
    return MakeRecordset<CExecPointDataRecordsetImpl>(Child(Current().lstExecPoints));
}

ILayoutDataRecordset* CModuleLayoutDataListImpl::GetLayoutList()
{
    return MakeRecordset<CLayoutDataRecordsetImpl>(Child(Current().lstLayouts));
}

IBitmapDataRecordset* CModuleLayoutDataListImpl::GetBitmapList()
{
    return MakeRecordset<CBitmapDataRecordsetImpl>(Child(Current().lstBitmaps));
}

IBitmapDataRecordset* CModuleLayoutDataListImpl::GetBitmapA()
{
    // A bitmap whose pData is null is passed on like one with data; nothing here tests for it.
    return MakeRecordset<CBitmapDataRecordsetImpl>(SingleRecordList(Current().bitmapA));
}

IBitmapDataRecordset* CModuleLayoutDataListImpl::GetBitmapB()
{
    return MakeRecordset<CBitmapDataRecordsetImpl>(SingleRecordList(Current().bitmapB));
}

}  // namespace design
