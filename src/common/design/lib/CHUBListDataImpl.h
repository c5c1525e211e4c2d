/*
 * Steps through the HUBs of a box design; pins and modules open as nested recordsets of the
 * current HUB.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// HUB boards of a box design.
class CHUBListDataImpl final : public CSnapshotRecordset<IHUBListDataInterface, HUBRecord> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    // The stored number, which can differ from the entries GetPlnnList serves.
    uint16_t GetPlnnCount() override { return Current().usPlnnCount; }
    IPlnnListDataInterface* GetPlnnList() override;
    int16_t GetParam1() override { return Current().sParam1; }
    int32_t GetParam2() override { return Current().lParam2; }
    int32_t GetParam3() override { return Current().lParam3; }
    IModuleDataInterface* GetModuleList() override;
};

}  // namespace design
