#pragma once
// What a module's walk is made for: its scan and channel set-up.

#include "Tesmara/layout/ModuleParameterRecord.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace tesmara {

struct WalkParameters {
    uint16_t scans = 1;
    uint16_t width = 0, height = 0;
    std::array<uint32_t, 3> decomposition{};
    uint16_t pointsPerGroup = 0;  // points of one channel over all its passes
    uint16_t passLength = 0;      // points of one scan-row pass
    uint16_t dataGroups = 1;
    std::vector<uint16_t> channelColours;  // one per channel of a data group
    std::vector<std::pair<uint16_t, uint16_t>> virtualRuns;  // (start, length)

    // The usual set-up of a module: `dataGroups` groups of channels of the given
    // colours, each driving width x height / dataGroups points in `scans` passes.
    static WalkParameters ForModule(uint16_t width, uint16_t height, uint16_t scans, uint16_t dataGroups,
                                    std::vector<uint16_t> channelColours);
    // The set-up the wizard's module record names.
    static WalkParameters FromRecord(const ModuleParameterRecord& record);
};

}  // namespace tesmara
