#pragma once
// The named block embedded in the dialog, in every logic screen and in every box design.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

struct DesignHeaderRecord {
    std::wstring name;
    uint16_t value1 = 0;
    uint16_t value2 = 0;
    uint32_t value3 = 0;
    uint16_t value4 = 0;
    uint16_t value5 = 0;
    std::list<std::vector<uint8_t>> entries;
};
