#pragma once

#include <cstdint>

// A brightness register code in per cent: code / 128 x 100, truncated (128 gives 100).
uint16_t BrightnessCodeToPercent(uint16_t code);
