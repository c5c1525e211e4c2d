/*
 * Converts a brightness register code to whole per cent.
 */
#include "Halvern/carddata/BrightnessCode.h"

uint16_t BrightnessCodeToPercent(uint16_t code)
{
    const float percent = static_cast<float>(code) / 128.0f * 100.0f;
    // Code 127 gives 99.21875, hence 99.
    return static_cast<uint16_t>(percent);
}
