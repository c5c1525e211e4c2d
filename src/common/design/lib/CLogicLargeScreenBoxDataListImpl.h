/*
 * Steps through the boxes placed on a screen, giving each one's name, position, size and
 * parameters from the current record. Module positions open as a nested recordset.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// Boxes placed on a logic screen (physical-screen files) or on a large screen
// (large-screen files).
class CLogicLargeScreenBoxDataListImpl final
    : public CSnapshotRecordset<ILogicLargeScreenBoxDataListInterface, ScreenBoxItem> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    // Overridden to set the status to 0 as well, once the move has succeeded.
    bool MoveFirst() override;
    // Points into the current record's string; the caller must not free it.
    const wchar_t* GetName() override { return Current().strName.c_str(); }
    int32_t GetParam1() override { return Current().lParam1; }
    int32_t GetParam2() override { return Current().lParam2; }
    int32_t GetParam3() override { return Current().lParam3; }
    int16_t GetX() override { return Current().sX; }
    int16_t GetY() override { return Current().sY; }
    int16_t GetWidth() override { return Current().sWidth; }
    int16_t GetHeight() override { return Current().sHeight; }
    IModulePosDataInterface* GetModulePosList() override;
    int16_t GetParam4() override { return Current().sParam4; }
    int16_t GetParam5() override { return Current().sParam5; }
    int16_t GetParam6() override { return Current().sParam6; }
    int16_t GetParam7() override { return Current().sParam7; }
    // Also a pointer into the record, given without a length.
    const uint8_t* GetBlock() override { return Current().byBlock.data(); }
};

}  // namespace design
