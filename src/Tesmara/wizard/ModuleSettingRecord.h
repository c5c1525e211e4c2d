#pragma once
// What the wizard hands the module designer with notification 18 (lparam points to
// it): the module it worked out, for the point-walking layout, which writes
// "zv2Module.mjk" and "zv2Module.MDR" into the wizard's temporary folder and
// answers 0. An in-process record of this plug-in.

#include "Tesmara/wizard/ChipList.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tesmara {

struct ModuleSettingRecord {
    uint16_t recordKind = 40;
    uint16_t scanInterval = 0;
    uint32_t width = 0;   // points
    uint32_t height = 0;
    std::wstring name = L"zv2module";
    uint32_t typeCode = 0;
    std::array<uint32_t, 3> virtualPixel{};
    std::string controllerEndpoint;  // where the walk's commands go
    std::vector<int> colours;        // one per used data line: 0 red, 1 green, 2 blue
    uint32_t colourCount = 0;
    uint32_t groups = 0;             // data line groups of the module
    uint32_t lines = 0;
    uint32_t pointsPerGroup = 0;
    uint32_t pointsPerScan = 0;      // points per group / scan interval
    uint16_t virtualPointPosition = 0;
    uint16_t virtualPointLength = 0;
    ChipRecord driverChip;
    ChipRecord scanChip;
    uint16_t copyMode = 0;
    uint32_t split = 0;              // non-zero: one data line group of a split module
    uint32_t rowSignalD = 0;
    uint32_t colourSwap = 0;
    std::wstring socketFile;  // the chosen socket file (.mjk), empty for none
};

}  // namespace tesmara
