#pragma once
// One module of a box design.

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

struct ModuleDataRecord {
    std::wstring name;
    std::array<uint8_t, 8> head;  // not set on construction
    uint32_t value1 = 0;
    uint16_t value2 = 0;
    std::list<std::vector<uint8_t>> items;
    uint32_t value3 = 0;
    uint32_t value4 = 0;
    std::array<uint8_t, 12> middle;  // not set on construction
    uint16_t value5 = 0;
    uint32_t value6 = 0;
    uint32_t value7 = 0;
    uint16_t value8 = 0;
    uint16_t value9 = 0;
    uint16_t value10 = 255;
    std::wstring text1;
    std::wstring text2;
    std::list<std::vector<uint8_t>> items2;
};
