#pragma once
// One module layout of a box design.

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <vector>

struct ModuleLayoutRecord {
    // A named picture or data block of the layout.
    struct NamedEntry {
        uint16_t value1 = 0;
        uint16_t value2 = 0;
        std::vector<uint8_t> data;
        std::wstring name;
    };

    std::array<char, 64> name{};
    // Each placed module: three 16-bit values, a 32-bit value and five 16-bit values,
    // low byte first (20 bytes).
    std::list<std::vector<uint8_t>> placedModules;
    // Each chain: two 32-bit zeros, two 16-bit values, a byte and a zero byte, then
    // its points of 28 bytes each (eleven 16-bit values, two bytes, a 32-bit value),
    // low byte first.
    std::list<std::vector<uint8_t>> others;
    std::list<NamedEntry> named;
    // The first entries of the layout's two single pictures (empty when none).
    NamedEntry first;
    NamedEntry second;
};
