#pragma once
// The walking-point command: asks the controller manager to light one chain
// position of the module on the connected card. 12 bytes:
//
//   0  u32 little-endian  20 (the command kind)
//   4  u32 big-endian     polarity word: driver | scan chip polarity, its top byte
//                         0xA0 | the pass number
//   8  u32 big-endian     point word: 0xF1 | scan rows << 8 | point << 16 | group << 26
//
// The point is the next point number, counting the virtual entries of the walk;
// when the first pass is complete it starts again at 1 for the next pass, whose
// number is the count of row starts (one more while rows are still to be started).

#include <array>
#include <cstdint>

namespace tesmara {

struct WalkPointState {
    uint16_t nextPoint = 1;
    uint16_t passLength = 0;      // points per scan line
    uint16_t scans = 1;
    uint16_t rowStarts = 0;
    uint32_t flatWalkSize = 0;    // entries of the flat walk, virtual ones too
    bool hasTemplateRow = false;  // the first channel template has a row
    uint32_t templateRowSize = 0; // points of its last row
    uint32_t driverPolarity = 0, scanPolarity = 0;
    uint16_t group = 0;
};

enum class WalkPointVariant { Step = 0, StepBack = 1, BlinkOn = 2, BlinkOff = 3 };

constexpr uint32_t kWalkPointCommandKind = 20;

// The chain position the command lights.
uint16_t WalkPointNumber(const WalkPointState& state, WalkPointVariant variant);
std::array<uint8_t, 12> EncodeWalkPointCommand(const WalkPointState& state, WalkPointVariant variant);

}  // namespace tesmara
