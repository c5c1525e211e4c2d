#pragma once
// The controller's own settings and screen texts that the sending card's memory data
// is built from: the screen offsets, the no-signal (AV) flag, the frame mode and
// rate with the video parameter list, the screen name and text area of the loaded
// driver, and the controller's device key.

#include "Halvern/files/VideoParameterTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ControlDialogState {
    static constexpr uint8_t kAvFlagOn = 0xA0;
    static constexpr size_t kScreenNameLength = 24;
    static constexpr size_t kTextAreaSize = 64;

    // Screen offsets of port 0, the row offset and the offsets of port 1.
    int16_t offsetP0X = 0;
    int16_t offsetP0Y = 0;
    int16_t offsetRow = 0;
    int16_t offsetP1X = 0;
    int16_t offsetP1Y = 0;

    uint8_t avFlag = kAvFlagOn;  // 0xA0 on, 0 off
    uint16_t frameMode = 64;     // 64 or 32
    int frameRateHz = 60;
    std::vector<VideoParameterMode> videoParameters;
    VideoValues videoValues;  // settled by the memory-data builders

    std::wstring screenName;                          // at most 24 characters
    std::array<uint8_t, kTextAreaSize> textArea{};    // the per-port text area of the driver
    std::array<uint8_t, 8> deviceKey{};               // bytes 1-6: the controller id
};
