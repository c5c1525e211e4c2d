#pragma once
#include <cstdint>
#include <string>

namespace wovent {

// One chip of the chip library.
struct ChipRecord {
    std::wstring name;
    int32_t type = 0;
    int32_t kind = 0;  // 0 driver chip, 1 scan chip
    int32_t polarity = 0;
};

}  // namespace wovent
