#pragma once
// One logic screen of the physical screen with its boxes and connection lines.

#include "Halvern/screen/DesignHeaderRecord.h"
#include "Halvern/screen/LogicScreenBoxRecord.h"
#include "Halvern/screen/LogicScreenLineRecord.h"

#include <array>
#include <cstdint>
#include <list>
#include <string>

struct LogicScreenRecord {
    uint16_t kind = 2;
    uint32_t frameColour = 0x919294;
    uint32_t value1 = 0;
    uint32_t secondColour = 0xD7FF;
    std::array<int32_t, 4> geometry{};  // position and size
    std::list<LogicScreenBoxRecord> boxes;
    std::list<LogicScreenLineRecord> lines;
    uint32_t value2 = 0;
    int16_t index1 = -1;
    int16_t index2 = -1;
    uint16_t boxOrder = 0;  // 1: boxes in list order, else reversed
    std::array<uint8_t, 24> zeros1{};
    std::array<uint8_t, 9> zeros2{};
    std::wstring name;
    DesignHeaderRecord header;
};
