/*
 * Reads one connection line at a time from the record that Current() gives. Numbers go out by
 * value, the points as an array made anew on each call.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// Connection lines of a logic screen or a large screen.
class CLogicLargeScreenLineListImpl final
    : public CSnapshotRecordset<ILogicLargeScreenLineListInterface, LogicScreenLineRecord> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    // Cut to 16 bits, so it tells the length of the GetPoints array for up to 65,535 points.
    uint16_t GetPointCount() override { return static_cast<uint16_t>(Current().lstPoints.size()); }
    PointRecord* GetPoints() override;
    int32_t GetParam1() override { return Current().lParam1; }
    int32_t GetParam2() override { return Current().lParam2; }
    int16_t GetParam3() override { return Current().sParam3; }
    int32_t GetParam4() override { return Current().lParam4; }
    int16_t GetParam5() override { return Current().sParam5; }
};

}  // namespace design
