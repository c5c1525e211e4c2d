/*
 * Reads one pin entry from its record by value. An entry left at its defaults gives 0xFF, 0x40 and
 * 0, not three zeros.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// Pin table of a HUB board.
class CPlnnListDataImpl final : public CSnapshotRecordset<IPlnnListDataInterface, PlnnRecord> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    uint8_t GetParam1() override { return Current().byParam1; }
    uint8_t GetParam2() override { return Current().byParam2; }
    int16_t GetParam3() override { return Current().sParam3; }
};

}  // namespace design
