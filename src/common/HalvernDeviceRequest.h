#pragma once
// The record of the controller plug-in's notification 4116: a request that one of
// the attached controllers acts (starts or ends the display switch, or takes two
// words for its receiving cards), for the plug-in and the frames that forward such
// requests to it.

#include <cstdint>

namespace halvernrequest {

inline constexpr int kNotification = 4116;

struct DeviceRequest {
    uint32_t command = 0;
    uint32_t value1 = 0;
    uint32_t value2 = 0;
};

// Commands.
inline constexpr uint32_t kStartDisplaySwitch = 9;  // the first controller starts and becomes the current one
inline constexpr uint32_t kEndDisplaySwitch = 17;
inline constexpr uint32_t kControlParameter = 19;   // the two words to the current controller's cards
inline constexpr uint32_t kWalkPoint = 20;          // the same, from the module designer's walk

// Results.
inline constexpr int kDone = 200;
inline constexpr int kFailed = 100;

}  // namespace halvernrequest
