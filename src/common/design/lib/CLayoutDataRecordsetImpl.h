#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// Layout entries of a module layout inside a design file.
class CLayoutDataRecordsetImpl final : public CSnapshotRecordset<ILayoutDataRecordset, LayoutRecord> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    int16_t GetParam3() override { return Current().sParam3; }
    int16_t GetParam4() override { return Current().sParam4; }
    uint8_t GetParam5() override { return Current().byParam5; }
    ILEDDataRecordset* GetLEDList() override;
};

}  // namespace design
