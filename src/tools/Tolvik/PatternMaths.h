#pragma once
// The arithmetic of the test patterns, apart from any drawing: colour values with red
// in the lowest byte, green in the next and blue in the third (as the pattern fields
// keep them), the eight channel modes of the grey patterns, the phases of the moving
// patterns and the values the control pages accept.

#include <cstdint>
#include <vector>

namespace tolvik {

// Pattern flags of the full-screen window (one is set at a time).
enum PatternFlag : int {
    kGreyField = 1,
    kGreySweep = 2,
    kPositionCross = 4,
    kMovingGrid = 8,
    kHorizontalLines = 16,
    kVerticalLines = 32,
    kDiagonalLines = 64,
    kScrollingRamp = 128,
};
inline constexpr int kMovingPatterns = kMovingGrid | kHorizontalLines | kVerticalLines | kDiagonalLines | kScrollingRamp;

// The channel modes: which of red (1), green (2) and blue (4) a grey level goes to.
// A level times the mode's multiplier is the colour (0 for mode 0 and for modes
// outside 0 to 7).
uint32_t ChannelMultiplier(int mode);
inline uint32_t ColourOfLevel(int mode, int level) { return uint32_t(level) * ChannelMultiplier(mode); }

inline int RedOf(uint32_t colour) { return int(colour & 0xff); }
inline int GreenOf(uint32_t colour) { return int((colour >> 8) & 0xff); }
inline int BlueOf(uint32_t colour) { return int((colour >> 16) & 0xff); }
inline uint32_t MakeColour(int red, int green, int blue)
{
    return uint32_t(red & 0xff) | uint32_t(green & 0xff) << 8 | uint32_t(blue & 0xff) << 16;
}

struct GreyState {
    int mode = 0;
    uint32_t colour = 0;
    bool operator==(const GreyState&) const = default;
};

// One step of the grey sweep (not paused): mode 0 becomes mode 1 at level 0; in modes
// 1 to 7 the level rises by one, and where it would reach 255 the next mode starts at
// level 0 (7 goes to 0), so 255 is never shown.
GreyState SweepStep(GreyState state);

// A left click on the grey field: 0 -> 1 -> 2 -> 4 -> 7 -> 3 -> 5 -> 6 -> 0, each at
// full level.
GreyState NextFieldColour(GreyState state);

// The level the arrow keys work on: the red byte in modes 1, 3, 5 and 7, the green byte
// in 2 and 6, the blue byte in 4.
int ArrowLevel(GreyState state);
// A key on the grey field: `delta` +1 (Up), -1 (Down) or 0 (another key), wrapping
// between 0 and 255; in mode 0 any of them gives mode 1 at level 0.
GreyState ArrowKey(GreyState state, int delta);

// The manual-colour dialog: the mode of its three ticks (green and blue clear give
// mode 1, also without red), the ticks it shows for a mode (mode 0 ticks red), and
// the level it shows (red byte in modes 0, 1 and 3, green in 2, blue in 4 to 7).
int ManualMode(bool red, bool green, bool blue);
struct ChannelTicks {
    bool red = false, green = false, blue = false;
    bool operator==(const ChannelTicks&) const = default;
};
ChannelTicks ManualTicks(int mode);
int ManualLevel(GreyState state);

// The moving lines: period 3 x spacing; lines at i x period + offset for i from 0
// while i < ceil(extent / period).
inline int LinePeriod(int spacing) { return 3 * spacing; }
std::vector<int> LinePositions(int extent, int spacing, int offset);
// The diagonals' starts m = i x period + offset for i < (width + height) / period.
std::vector<int> DiagonalStarts(int width, int height, int spacing, int offset);
// The offset after a frame: +1, back to 0 when it reaches the period.
int NextLineOffset(int offset, int spacing);

// The scrolling ramp: 200 grey steps tiled along the scroll direction; the level shown
// at `position` (row or column) with the offset, and the offset after a frame (0 to
// 200: 201 frames to a cycle).
inline constexpr int kRampSteps = 200;
inline int RampLevel(int position, int offset) { return (position + offset) % kRampSteps; }
int NextRampOffset(int offset);

// The position cross's information text: left edge and top for a text of the given
// size beside the cross point (x, y) in a client area of width x height.
struct TextOrigin {
    int x = 0, y = 0;
    bool operator==(const TextOrigin&) const = default;
};
TextOrigin CrossTextOrigin(int x, int y, int width, int height, int textWidth, int textHeight);

// Preview windows: the number of bars ((extent / (3 w)) + 1) / 2 + 1, and the next
// band colour of the gradient (every channel that is not 0 in `base` lowered by one,
// wrapping from 0 to 255).
int BarCount(int extent, int barWidth);
uint32_t NextGradientColour(uint32_t current, uint32_t base);

// Frame periods in milliseconds.
inline int SweepPeriodMs(int speed) { return (28 - speed) * 5; }
inline int MovingPeriodMs(int speed) { return (40 - speed) * 5; }

// A page's number edit on change: 0 becomes 1, any other value outside 1 to `maximum`
// (negative ones too) becomes `maximum`.
int ClampEditValue(int value, int maximum);
// What a pattern button does once more with speed and spacing: above 20 becomes 20,
// 0 or below becomes 1.
int LimitPatternValue(int value);

}  // namespace tolvik
