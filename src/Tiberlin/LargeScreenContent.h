/*
 * Holds one parsed large-screen file as plain values and three shared lists. Because the lists are
 * shared, a recordset made from one can keep it after this struct is reset or replaced.
 */
#pragma once
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/LargeScreenFileLayout.h"
#include "common/design/lib/SnapshotRecordset.h"

#include <array>
#include <cstdint>

namespace tiberlin {

// What a large-screen reader holds after a successful load.
struct LargeScreenContent {
    int32_t versions[3] = {0, 0, 0};
    std::array<uint8_t, design::largescreenfile::kTrailerBytes> trailer{};
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    design::NameBuffer name{};
    design::MCBRecord mcb;
    design::SharedList<design::ScreenBoxItem> boxes;
    design::SharedList<design::BoxDesignRecord> boxDesigns;
    design::SharedList<design::LogicScreenLineRecord> lines;
};

}  // namespace tiberlin
