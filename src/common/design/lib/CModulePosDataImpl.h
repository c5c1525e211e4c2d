/*
 * Reads the numbers of one module position from the record that Current() gives, each by value and
 * without conversion. Param5 is the only 32-bit value; the other four have 16 bits.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// Module positions inside a box of a screen.
class CModulePosDataImpl final : public CSnapshotRecordset<IModulePosDataInterface, ModulePosRecord> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    int32_t GetParam5() override { return Current().lParam5; }
    int16_t GetParam1() override { return Current().sParam1; }
    int16_t GetParam2() override { return Current().sParam2; }
    int16_t GetParam3() override { return Current().sParam3; }
    int16_t GetParam4() override { return Current().sParam4; }
};

}  // namespace design
