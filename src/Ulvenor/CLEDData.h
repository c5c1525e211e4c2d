/*
 * Serves a fixed list of LED records through a cursor that starts on the first one. The getters
 * read the record under the cursor through Led, so they answer with default values once the cursor
 * has run off the end.
 */
#pragma once
#include "common/design/DesignRecordsets.h"
#include "common/design/lib/DesignRecords.h"

#include <vector>

namespace ulvenor {

// The LEDs of one layout entry of a module file; owned by the entry, so Release
// frees nothing.
class CLEDData final : public ILEDDataRecordset {
public:
    // Takes the list over by move, so passing a temporary copies no record.
    explicit CLEDData(std::vector<design::LEDRecord> leds) : m_leds(std::move(leds)) {}
    virtual ~CLEDData() = default;

    // There is no load step that could fail, so the status is 0 even for an empty list.
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    bool MoveFirst() override;
    bool MoveNext() override;
    int16_t GetParam5() override { return Led().sParam5; }
    int16_t GetParam6() override { return Led().sParam6; }
    int16_t GetParam9() override { return Led().sParam9; }
    int16_t GetParam10() override { return Led().sParam10; }
    uint8_t GetParam12() override { return Led().byParam12; }
    int32_t GetParam15() override { return Led().lParam15; }
    int16_t GetParam1() override { return Led().sParam1; }
    int16_t GetParam2() override { return Led().sParam2; }
    int16_t GetParam3() override { return Led().sParam3; }
    int16_t GetParam4() override { return Led().sParam4; }
    int16_t GetParam7() override { return Led().sParam7; }
    int16_t GetParam8() override { return Led().sParam8; }
    int16_t GetParam11() override { return Led().sParam11; }
    uint8_t GetParam14() override { return Led().byParam14; }

private:
    const design::LEDRecord& Led() const;

    std::vector<design::LEDRecord> m_leds;
    // Ranges from 0 to the list's size; the size itself means past the last LED.
    size_t m_cursor = 0;
};

}  // namespace ulvenor
