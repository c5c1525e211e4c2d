#pragma once
#include "Ulvenor/CLEDData.h"
#include "common/design/DesignRecordsets.h"
#include "common/design/lib/DesignStream.h"

#include <memory>
#include <vector>

namespace ulvenor {

// The LED layout of a module file (one entry per cell), read straight from the file
// and owned by the module data object: Release frees nothing.
class CLayoutData final : public ILayoutDataRecordset {
public:
    CLayoutData() = default;
    virtual ~CLayoutData() = default;

    // Reads the four variant LED lists (dropped) and the layout entries. False only
    // when memory runs out; a file cut short throws the archive's exception. The
    // status becomes 0 when at least one entry was read.
    bool Read(design::DesignStream& in);

    int GetStatus() override { return m_status; }
    int Release() override { return 0; }
    bool MoveFirst() override;
    bool MoveNext() override;
    int16_t GetParam3() override { return Ready() ? Entry().sParam3 : 0; }
    int16_t GetParam4() override { return Ready() ? Entry().sParam4 : 0; }
    uint8_t GetParam5() override { return Ready() ? Entry().byParam5 : 0; }
    // The entry's own LED recordset, also for an entry without LEDs.
    ILEDDataRecordset* GetLEDList() override;

private:
    struct LayoutEntry {
        int32_t lParam1 = 0;
        int32_t lParam2 = 0;
        uint16_t leading = 0;  // not served
        int16_t sParam3 = 0;
        int16_t sParam4 = 0;
        uint8_t byParam5 = 0;
        uint8_t byParam6 = 0;
        uint8_t further = 0;  // not served
        std::unique_ptr<CLEDData> leds;
    };

    bool Ready() const { return m_status == 0; }
    const LayoutEntry& Entry() const;

    int m_status = -1;
    std::vector<LayoutEntry> m_entries;
    size_t m_cursor = 0;
};

}  // namespace ulvenor
