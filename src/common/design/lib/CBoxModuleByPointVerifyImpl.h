/*
 * Steps through point-verification records and answers from the current one. Both block getters
 * return pointers into that record, not copies.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// Point-verification list of a box design.
class CBoxModuleByPointVerifyImpl final
    : public CSnapshotRecordset<IBoxModuleByPointVerifyInterface, PointVerifyRecord> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    // The pointer carries no length, so the caller must know the block's fixed size.
    const uint8_t* GetBlockA() override { return Current().byBlockA.data(); }
    const uint8_t* GetBlockB() override { return Current().byBlockB.data(); }
    int32_t GetParam1() override { return Current().lParam1; }
    int32_t GetParam2() override { return Current().lParam2; }
    int32_t GetParam3() override { return Current().lParam3; }
};

}  // namespace design
