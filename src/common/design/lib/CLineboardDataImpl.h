/*
 * Steps through the line boards of a physical screen. Logic screens and valid pixels open as
 * nested recordsets, while the words come as a counted array.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

namespace design {

// Line boards of a physical screen.
class CLineboardDataImpl final : public CSnapshotRecordset<ILineboradDataInterface, ScreenSectionRecord> {
public:
    using CSnapshotRecordset::CSnapshotRecordset;

    uint8_t GetParam1() override { return Current().byParam1; }
    int32_t GetParam4() override { return Current().lParam4; }
    int32_t GetParam5() override { return Current().lParam5; }
    int16_t GetParam2() override { return Current().sParam2; }
    int32_t GetParam3() override { return Current().lParam3; }
    ILogicScreenDataInterface* GetLogicScreenList() override;
    IPhysicsScreenValidPixelInterface* GetValidPixelList() override;
    // Taken from the list's size, so up to 65535 words it matches what GetWords copies.
    uint16_t GetWordCount() override { return static_cast<uint16_t>(Current().lstWords.size()); }
    uint16_t* GetWords() override;
};

}  // namespace design
