/*
 * Plain data filled section by section by ModuleFileReader::Read, so after a failed read it may be
 * partly filled.
 */
#pragma once
#include "Ulvenor/CExecPointData.h"
#include "Ulvenor/CLayoutData.h"
#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/SnapshotRecordset.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ulvenor {

struct ChipDescription {
    uint32_t kind = 0;
    uint32_t type = 0;
    uint32_t polarity = 0;
    std::wstring name;
};

// What a module data object holds after a successful load.
struct ModuleContent {
    uint32_t versions[3] = {0, 0, 0};
    std::array<uint8_t, 64> trailer{};
    uint16_t pinCount = 0;
    uint16_t colourType = 0;
    uint16_t widthPoints = 0;
    uint16_t heightPoints = 0;
    std::wstring specification;
    ChipDescription driverChip;
    ChipDescription scanChip;
    std::vector<uint8_t> socketCodes;
    // The pin count plus, for each pin, its index and its code: codes 5, 6, 7 give 3 + (0+5) +
    // (1+6) + (2+7) = 24.
    uint32_t socketChecksum = 0;
    // Stays null until the reader reaches the exec section; the same goes for the pictures and the
    // layout.
    std::unique_ptr<CExecPointData> execPoints;
    std::array<uint8_t, 3> pixelDecompose{};
    design::SharedList<design::BitmapRecord> pictures;
    design::BitmapRecord furtherPicture;
    std::unique_ptr<CLayoutData> layout;
    int32_t backgroundX1 = 0, backgroundY1 = 0, backgroundX2 = 0, backgroundY2 = 0;
    design::BitmapRecord background;  // the picture file's name and bytes
};

}  // namespace ulvenor
