/*
 * Steps through the LEDs of one layout entry and returns the current LED's fields unchanged.
 * CLayoutDataRecordsetImpl builds it from an owner and a span of records.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// LEDs of a layout entry inside a design file.
class CLEDDataRecordsetImpl final : public CSnapshotRecordset<ILEDDataRecordset, LEDRecord> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    // The overrides are not in numeric order, and there is no parameter 13. Parameters 12 and 14
    // are bytes, 15 is 32-bit and the rest are 16-bit.
    int16_t GetParam5() override { return Current().sParam5; }
    int16_t GetParam6() override { return Current().sParam6; }
    int16_t GetParam9() override { return Current().sParam9; }
    int16_t GetParam10() override { return Current().sParam10; }
    uint8_t GetParam12() override { return Current().byParam12; }
    int32_t GetParam15() override { return Current().lParam15; }
    int16_t GetParam1() override { return Current().sParam1; }
    int16_t GetParam2() override { return Current().sParam2; }
    int16_t GetParam3() override { return Current().sParam3; }
    int16_t GetParam4() override { return Current().sParam4; }
    int16_t GetParam7() override { return Current().sParam7; }
    int16_t GetParam8() override { return Current().sParam8; }
    int16_t GetParam11() override { return Current().sParam11; }
    uint8_t GetParam14() override { return Current().byParam14; }
};

}  // namespace design
