#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/PhysicsScreenFileLayout.h"
#include "common/design/lib/SnapshotRecordset.h"

#include <array>
#include <cstdint>

namespace morvessa {

// What a physical-screen reader holds after a load.
struct PhysicsScreenContent {
    int32_t majorVersion = 0;
    int32_t minorVersion = 0;
    int32_t buildVersion = 0;
    design::NameBuffer name{};
    design::MCBRecord mcb;  // the header's receiving-card description
    std::array<uint8_t, design::physicsscreenfile::kTrailerBytes> trailer{};
    int32_t lParam1 = 0;
    int32_t lParam2 = 0;
    design::SharedList<design::ScreenSectionRecord> lineBoards;
    design::SharedList<design::BoxDesignRecord> boxDesigns;

    // Everything but the name, which a reset leaves as it is.
    void Reset();
};

}  // namespace morvessa
