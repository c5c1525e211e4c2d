/*
 * Steps through the execution points of a module layout and answers from the current record's
 * fields. Three getters have no field behind them and return a constant.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// Execution points of a module layout inside a design file.
class CExecPointDataRecordsetImpl final : public CSnapshotRecordset<IExecPointDataRecordset, ExecPointRecord> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    int16_t GetParam1() override { return Current().sParam1; }
    int16_t GetParam2() override { return Current().sParam2; }
    int16_t GetParam3() override { return Current().sParam3; }
    // The one 32-bit parameter here; the other eight are 16-bit.
    int32_t GetParam4() override { return Current().lParam4; }
    int16_t GetParam5() override { return Current().sParam5; }
    int16_t GetParam6() override { return Current().sParam6; }
    int16_t GetParam7() override { return Current().sParam7; }
    int16_t GetParam8() override { return Current().sParam8; }
    int16_t GetParam9() override { return Current().sParam9; }
    // Always 0, so callers see every point as having no groups, whatever the record holds.
    uint16_t GetGroupCount() override { return 0; }
    int GetReserved14() override { return 0; }
    int GetReserved15() override { return 0; }
};

}  // namespace design
