#pragma once
// The module record the intelligent-setting wizard collects and hands to the module
// designer: the module's size, chips and scan set-up, how its LEDs are decomposed
// into virtual pixels, how its data channels are split, and the walk templates of
// its first pass (one per channel). The layout canvas builds its walk from it and
// writes back what the wizard reads again: the points per group, the pass length,
// the virtual runs, the split direction and, after a split, the doubled templates.

#include "Tesmara/document/ModuleInfo.h"
#include "Tesmara/document/ModuleLayoutData.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tesmara {

struct ModuleParameterRecord {
    uint16_t pins = 0;
    uint16_t scans = 1;  // scan rows
    uint16_t width = 0, height = 0;  // points
    std::wstring name;
    ChipDescription driverChip;
    ChipDescription scanChip{L"", 0, 1, 0};

    // All three non-zero for a virtual-pixel arrangement, all 0 for real pixels.
    std::array<uint32_t, 3> virtualPixel{};
    uint16_t pointsPerGroup = 0;  // points of one channel over all its passes
    uint16_t dataLines = 0;
    uint16_t passLength = 0;      // points of one scan-row pass of one channel
    uint32_t split = 0;           // non-zero: the module is driven split
    uint16_t splitMode = 0;       // 0-3: which half comes first, along which side
    uint16_t splitDirection = 0;  // written by the canvas: 0 across the width, 1 the height

    std::array<uint32_t, 3> decomposition{};  // modes of red, green, blue (0 TU ... 9 N)
    uint16_t dataGroups = 1;
    std::vector<uint16_t> channelColours;  // one per channel of a data group: 0 red, 1 green, 2 blue
    std::vector<std::pair<uint16_t, uint16_t>> virtualRuns;  // (start, length) in the first pass
    uint16_t virtualStart = 0, virtualCount = 0;
    uint32_t sameColourSwap = 0;  // two red channels change places
    std::vector<ExecPointGroup> groupTemplates;  // first row: the walked first pass
};

}  // namespace tesmara
