/*
 * Flattens a logic screen and its receiving-card description into one set of getters. The plain
 * getters go through Screen(), so they need no null test of their own; the nested lists are built
 * in the source file.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// Logic screens of a line board: the list holds references to the screens, which
// the loaded data owns and shares.
class CLogicScreenDataImpl final : public CSnapshotRecordset<ILogicScreenDataInterface, LogicScreenRef> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    int32_t GetX() override { return Screen().lX; }
    int32_t GetY() override { return Screen().lY; }
    // The record has 32 bits and the interface 16, so only the low half goes out, read as signed:
    // 0x12345 gives 0x2345, and 0xFFFF gives -1.
    int16_t GetParam7() override { return static_cast<int16_t>(Screen().lParam7 & 0xFFFF); }
    int16_t GetParam8() override { return static_cast<int16_t>(Screen().lParam8 & 0xFFFF); }
    ILogicLargeScreenBoxDataListInterface* GetBoxDataList() override;
    ILogicLargeScreenLineListInterface* GetLineList() override;
    int32_t GetParam9() override { return Screen().lParam9; }
    int16_t GetParam10() override { return Screen().sParam10; }
    int16_t GetParam11() override { return Screen().sParam11; }
    int16_t GetParam12() override { return Screen().sParam12; }
    int32_t GetParam13() override { return Screen().lParam13; }
    int32_t GetParam14() override { return Screen().lParam14; }
    int16_t GetParam19() override { return Screen().sParam19; }
    int16_t GetParam20() override { return Screen().sParam20; }
    int16_t GetParam21() override { return Screen().sParam21; }
    int16_t GetParam22() override { return Screen().sParam22; }
    int32_t GetParam23() override { return Screen().lParam23; }
    int32_t GetParam24() override { return Screen().lParam24; }
    int32_t GetParam25() override { return Screen().lParam25; }
    // Points into the record's own string, so it must not be used after the record is gone.
    const wchar_t* GetName() override { return Screen().strName.c_str(); }
    const wchar_t* GetMCBName() override { return Screen().mcb.strName.c_str(); }
    int16_t GetMCBParam1() override { return Screen().mcb.sParam1; }
    int16_t GetMCBParam2() override { return Screen().mcb.sParam2; }
    int32_t GetMCBParam3() override { return Screen().mcb.lParam3; }
    int16_t GetMCBParam4() override { return Screen().mcb.sParam4; }
    // The count stored in the record, not the size of the socket list that GetMCBSocketData passes
    // on.
    uint16_t GetMCBSocketCount() override { return Screen().mcb.usSocketCount; }
    IMCBSocketDataInterface* GetMCBSocketData() override;
    // Points at the 64 bytes inside the record; they are not copied.
    const uint8_t* GetBlock() override { return Screen().byBlock.data(); }

private:
    const LogicScreenRecord& Screen() const;
};

}  // namespace design
