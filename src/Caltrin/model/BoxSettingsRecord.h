#pragma once
// What the box settings page and the box designer of its plug-in hand each other:
// the page's box and display parameters. Notification 9 fills it from a box file
// (`boxFilePath` in, the rest out); notification 7 builds or updates the box from it
// and gives back its luminance efficiency; notification 25 hands it the plug connections
// of the module connection layout. The page owns it for the synchronous call.

#include "Caltrin/model/ModuleConnectionLayout.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace caltrin {

struct BoxSettingsRecord {
    float efficiency = 0;  // out (7): luminance efficiency
    uint16_t frameRate = 0;
    uint16_t videoFrameRate = 0;
    uint16_t outputGrayLevel = 0;
    uint16_t refreshFrequency = 0;
    uint16_t scanClockDivider = 0;
    uint16_t clockDelayCode = 0;
    uint16_t dutyNumerator = 0;
    std::wstring boxName;
    int32_t modulesAcross = 0;
    int32_t modulesDown = 0;
    int32_t pointsAcross = 0;
    int32_t pointsDown = 0;
    std::wstring boxFilePath;
    int32_t moduleWidth = 0;
    int32_t moduleHeight = 0;
    std::wstring moduleName;  // empty when the box has none
    uint16_t spareParameter = 0;
    uint16_t refreshMultiple = 0;
    uint16_t refreshMultipleCode = 0;
    uint16_t refreshMode = 0;
    std::array<uint16_t, 16> scanOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    uint16_t inputGrayLevel = 0;
    uint16_t connectionMode = 1;
    uint32_t secondClockOnRowD = 0;
    uint16_t totalBlankingIndex = 0;
    uint16_t frontBlankingIndex = 0;
    bool baseParametersFixed = false;  // the box exists; the box designer does not rebuild it
    std::wstring moduleFilePath;
    std::wstring hubFilePath;
    std::vector<PlugConnection> plugConnections;
    // Out (7): what the box designer tells the page of the box it built.
    uint16_t rotation = 0;  // 90 or 0
    uint16_t scanCount = 0;
    uint32_t totalBlankingTime = 0;
    uint32_t frontBlankingTime = 0;
};

}  // namespace caltrin
