/*
 * Exposes one placed module field by field from the record that Current() gives. Numbers are
 * returned by value, while texts and the extra block are pointers into the record. The byte and
 * word lists are different: they go out as copies, each with a count getter that tells its length.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// Modules placed on a HUB board.
class CModuleListDataImpl final : public CSnapshotRecordset<IModuleDataInterface, ModuleDataRecord> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    const wchar_t* GetName() override { return Current().strName.c_str(); }
    int16_t GetParam1() override { return Current().sParam1; }
    int16_t GetParam2() override { return Current().sParam2; }
    int16_t GetParam3() override { return Current().sParam3; }
    int16_t GetParam4() override { return Current().sParam4; }
    int32_t GetParam5() override { return Current().lParam5; }
    // Cut to 16 bits, so it matches the list that GetBytes copies for up to 65,535 bytes.
    uint16_t GetByteCount() override { return static_cast<uint16_t>(Current().lstBytes.size()); }
    uint8_t* GetBytes() override;
    int32_t GetParam6() override { return Current().lParam6; }
    int32_t GetParam7() override { return Current().lParam7; }
    int16_t GetParam8() override { return Current().sParam8; }
    int16_t GetParam9() override { return Current().sParam9; }
    int16_t GetParam10() override { return Current().sParam10; }
    int16_t GetParam11() override { return Current().sParam11; }
    int32_t GetParam12() override { return Current().lParam12; }
    int16_t GetParam13() override { return Current().sParam13; }
    int32_t GetParam14() override { return Current().lParam14; }
    int32_t GetParam15() override { return Current().lParam15; }
    int16_t GetParam16() override { return Current().sParam16; }
    int16_t GetParam17() override { return Current().sParam17; }
    // A record left at its defaults gives 255 here, where the other numeric fields give 0.
    int16_t GetParam18() override { return Current().sParam18; }
    int16_t GetParam19() override { return Current().sParam19; }
    int16_t GetParam20() override { return Current().sParam20; }
    const wchar_t* GetText1() override { return Current().strText1.c_str(); }
    int16_t GetParam21() override { return Current().sParam21; }
    const wchar_t* GetText2() override { return Current().strText2.c_str(); }
    // Counts words, not bytes: three entries give 3, though their 16-bit copies take 6 bytes. The
    // same 16-bit limit holds as for GetByteCount.
    uint16_t GetWordCount() override { return static_cast<uint16_t>(Current().lstWords.size()); }
    uint16_t* GetWords() override;
    int16_t GetParam22() override { return Current().sParam22; }
    int16_t GetParam23() override { return Current().sParam23; }
    int16_t GetParam24() override { return Current().sParam24; }
    // The block has a fixed size of 64 bytes, so no getter gives its length.
    const uint8_t* GetExtra() override { return Current().byExtra.data(); }
};

}  // namespace design
