/*
 * Presents a list of box designs as a recordset in which each getter answers for the current
 * record, so related calls belong together before the position moves. Plain fields are answered
 * inline. Getters that return const pointers point into the record, while the non-const arrays are
 * new copies made in BoxDesignAccess.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// Box designs embedded in a physical-screen or large-screen file.
class CBoxDesignDataListImpl final : public CSnapshotRecordset<IBoxDesignDataListInterface, BoxDesignRecord> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    int32_t GetParam1() override { return Current().lParam1; }
    int32_t GetParam2() override { return Current().lParam2; }
    int32_t GetParam3() override { return Current().lParam3; }
    float GetParamValue() override { return Current().fParamValue; }
    // Points into the record itself, so the caller must not free it.
    const uint8_t* GetParamBlock() override { return Current().byParamBlock.data(); }
    uint8_t* GetSDRAMTemplateData() override;
    // The length for the array from GetSDRAMTemplateData; take both at the same position.
    uint32_t GetSDRAMTemplateDataLen() override { return BlockLength(Current().pSDRAMTemplateData); }
    uint32_t* GetRegisterTable() override;
    // The count as stored in the record, not the length of the array from GetRegisterTable.
    uint16_t GetRegisterCount() override { return Current().usRegisterCount; }
    IBoxModuleByPointVerifyInterface* GetPointVerifyList() override;
    const wchar_t* GetMCBName() override { return Current().mcb.strName.c_str(); }
    // The raw trailer bytes viewed as characters; no terminating zero is added here.
    const char* GetTrailer() override { return reinterpret_cast<const char*>(Current().byTrailer.data()); }
    int16_t GetMCBParam1() override { return Current().mcb.sParam1; }
    int16_t GetMCBParam2() override { return Current().mcb.sParam2; }
    int32_t GetMCBParam3() override { return Current().mcb.lParam3; }
    int16_t GetMCBParam4() override { return Current().mcb.sParam4; }
    // A stored field, not computed from the list behind GetMCBSocketData.
    uint16_t GetMCBSocketCount() override { return Current().mcb.usSocketCount; }
    IMCBSocketDataInterface* GetMCBSocketData() override;
    int Reserved22() override { return 0; }
    int16_t GetParam4() override { return Current().sParam4; }
    int16_t GetParam5() override { return Current().sParam5; }
    int16_t GetParam6() override { return Current().sParam6; }
    int16_t GetParam7() override { return Current().sParam7; }
    int16_t GetParam8() override { return Current().sParam8; }
    const wchar_t* GetName() override { return Current().wszName.data(); }
    IHUBListDataInterface* GetHUBList() override;
    IModuleLayoutDataInterface* GetModuleLayoutList() override;
    bool Reserved31() override { return false; }
    int Reserved32(int) override { return 0; }
    bool IsValue() override { return Current().bIsValue; }
    // Call IsValue first to know whether the returned bytes are a value or a block.
    uint32_t GetValueOrBlock(uint8_t** out) override;
    int32_t GetParam9() override { return Current().lParam9; }
    int32_t GetParam10() override { return Current().lParam10; }
    int32_t GetParam11() override { return Current().lParam11; }
    int32_t GetParam12() override { return Current().lParam12; }
    int32_t GetParam13() override { return Current().lParam13; }
    int32_t GetParam14() override { return Current().lParam14; }
    uint32_t GetExtraData(uint8_t** out) override;
};

}  // namespace design
