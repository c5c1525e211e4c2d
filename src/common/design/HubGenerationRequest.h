#pragma once
// What the module designer hands the hub designer with notification 19 (wparam
// points to it): build a hub board of `socketCount` copies of one socket file and
// write it to "zv2HUB.HDR" in the design tool's temporary folder, the user's "temp/"
// (platform/UserFiles.h). 532 bytes:
//
//     0  260 UTF-16 units  socket file path, zero-terminated within the 260 units
//   520  uint16            socket count S
//   522  uint16            group length L (1 to 4)
//   524  uint16            factor F (low byte used)
//   526  4 x uint8         address bases B[0..3]
//   530  uint16            step Z (low byte used between sockets)

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct HubGenerationRequest {
    char16_t socketPath[260];
    uint16_t socketCount;
    uint16_t groupLength;
    uint16_t factor;
    uint8_t bases[4];
    uint16_t step;
};
#pragma pack(pop)

static_assert(sizeof(HubGenerationRequest) == 532);
static_assert(offsetof(HubGenerationRequest, socketCount) == 520);
static_assert(offsetof(HubGenerationRequest, groupLength) == 522);
static_assert(offsetof(HubGenerationRequest, factor) == 524);
static_assert(offsetof(HubGenerationRequest, bases) == 526);
static_assert(offsetof(HubGenerationRequest, step) == 530);
