/*
 * Fills the counts a walk is made with, either as a module record states them or worked out from
 * the module's size, and keeps scans and data groups at 1 or more because they serve as divisors.
 */
#include "Tesmara/layout/WalkParameters.h"

#include <algorithm>

namespace tesmara {

WalkParameters WalkParameters::FromRecord(const ModuleParameterRecord& record)
{
    WalkParameters p;
    p.scans = std::max<uint16_t>(1, record.scans);
    p.width = record.width;
    p.height = record.height;
    p.decomposition = record.decomposition;
    p.pointsPerGroup = record.pointsPerGroup;
    p.passLength = record.passLength;
    p.dataGroups = std::max<uint16_t>(1, record.dataGroups);
    p.channelColours = record.channelColours;
    p.virtualRuns = record.virtualRuns;
    return p;
}

WalkParameters WalkParameters::ForModule(uint16_t width, uint16_t height, uint16_t scans, uint16_t dataGroups,
                                         std::vector<uint16_t> channelColours)
{
    WalkParameters p;
    p.width = width;
    p.height = height;
    p.scans = std::max<uint16_t>(1, scans);
    p.dataGroups = std::max<uint16_t>(1, dataGroups);
    // Multiplied in 32 bits before the division: 256 x 256 points are 65536, too many for 16 bits,
    // but two data groups leave 32768 each. With 8 scans a pass then has 4096.
    p.pointsPerGroup = static_cast<uint16_t>(uint32_t{width} * height / p.dataGroups);
    p.passLength = static_cast<uint16_t>(p.pointsPerGroup / p.scans);
    p.channelColours = std::move(channelColours);
    return p;
}

}  // namespace tesmara
