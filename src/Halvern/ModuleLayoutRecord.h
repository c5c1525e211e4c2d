/*
 * Plain data without methods: a 64-byte name, two lists of byte blocks, further bytes, values and
 * texts; a new record starts zeroed and empty.
 */
#pragma once
// One module layout of a box design.

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

struct ModuleLayoutRecord {
    std::array<char, 64> name{};
    std::list<std::vector<uint8_t>> placedModules;
    std::list<std::vector<uint8_t>> others;
    std::vector<uint8_t> extra;
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    std::wstring text1;
    uint32_t value3 = 0;
    uint32_t value4 = 0;
    std::wstring text2;
};
