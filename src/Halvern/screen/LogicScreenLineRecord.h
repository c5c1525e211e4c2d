#pragma once
// One connection line of a logic screen.

#include <array>
#include <cstdint>
#include <list>
#include <utility>
#include <vector>

struct LogicScreenLineRecord {
    std::list<std::pair<double, double>> points;
    std::list<std::vector<uint8_t>> second;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int16_t value3 = 0;
    int32_t value4 = 0;
    int16_t value5 = 0;
    std::array<uint8_t, 17> zeros{};
    uint8_t last = 255;
};
