#pragma once
// The eleven 16-bit values of an LED as read and as the test builder wrote them, for
// comparing one with the other.

#include "common/design/lib/DesignRecords.h"
#include "support/DesignFiles/ScreenFileParts.h"

#include <cstdint>
#include <vector>

inline std::vector<int32_t> ValuesOf(const design::LEDRecord& led)
{
    return {led.sParam1, led.sParam2, led.sParam3, led.sParam4, led.sParam5, led.sParam6,
            led.sParam7, led.sParam8, led.sParam9, led.sParam10, led.sParam11};
}

inline std::vector<int32_t> ValuesOf(const designfiles::GroupEntry& written)
{
    std::vector<int32_t> values;
    for (const uint16_t v : written.values)
        values.push_back(static_cast<int16_t>(v));
    return values;
}
