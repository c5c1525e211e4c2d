/*
 * Reads the four 32-bit numbers of the current valid-pixel area by value from its record. Nothing
 * is checked or converted, so callers get what the record holds.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// Valid-pixel areas of a line board.
class CPhysicsScreenVlaidPixelImpl final
    : public CSnapshotRecordset<IPhysicsScreenValidPixelInterface, ValidPixelRecord> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    int32_t GetParam1() override { return Current().lParam1; }
    int32_t GetParam2() override { return Current().lParam2; }
    int32_t GetParam3() override { return Current().lParam3; }
    int32_t GetParam4() override { return Current().lParam4; }
};

}  // namespace design
