#pragma once
#include <cstdint>
#include <string>

namespace nimrelle {

// One lamp of the lamp library.
struct LampRecord {
    std::wstring fileName;
    int32_t xLen = 0;  // 0.1 mm
    int32_t yLen = 0;  // 0.1 mm
    int32_t rgbType = 0;  // 0 red, 1 green, 2 blue
    int32_t controlAttribute = 0;
    std::wstring comment;
};

}  // namespace nimrelle
