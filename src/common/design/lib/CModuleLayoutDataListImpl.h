/*
 * Gives access to a module layout's header bytes and to its nested lists and bitmaps, which are
 * handed out as further recordsets.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// Module layouts of a box design.
class CModuleLayoutDataListImpl final : public CSnapshotRecordset<IModuleLayoutDataInterface, ModuleLayoutRecord> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    // Points at the 64 header bytes inside the record, without a copy.
    const uint8_t* GetHeader() override { return Current().byHeader.data(); }
    IExecPointDataRecordset* GetExecPointList() override;
    ILayoutDataRecordset* GetLayoutList() override;
    IBitmapDataRecordset* GetBitmapList() override;
    IBitmapDataRecordset* GetBitmapA() override;
    IBitmapDataRecordset* GetBitmapB() override;
};

}  // namespace design
