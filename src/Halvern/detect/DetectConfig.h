#pragma once
// The detection configuration the detection configuration dialog edits: eight
// on/off values and the detection mode 0-2.

#include <cstdint>

struct DetectConfig {
    uint32_t gma = 0;
    uint32_t lum = 0;
    uint32_t offset = 0;
    uint32_t mt = 0;
    uint32_t settingParameter = 0;
    uint32_t ep = 0;
    uint32_t standbyImage = 0;
    uint32_t bpv = 0;
    uint16_t mode = 0;

    bool operator==(const DetectConfig&) const = default;
};
