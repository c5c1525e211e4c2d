/*
 * Works out colours, positions and phases for the patterns without keeping state: the stepping
 * functions return a value meant to be passed in again for the next step. A grey state carries a
 * mode and a packed colour but no level, which is read back from one of the mode's channels.
 */
#include "tools/Tolvik/PatternMaths.h"

#include <array>
#include <cstddef>

namespace tolvik {
namespace {

// Each entry adds 1, 256 and 65536 for the mode's bits 1, 2 and 4, so multiplying copies the level
// into those bytes: mode 5, level 10 gives 65537 * 10 = 0x0A000A. A level above 255 would carry
// into the next channel.
constexpr std::array<uint32_t, 8> kMultipliers = {0, 1, 256, 257, 65536, 65537, 65792, 65793};

}  // namespace

uint32_t ChannelMultiplier(int mode) { return mode >= 0 && mode < 8 ? kMultipliers[size_t(mode)] : 0; }

GreyState SweepStep(GreyState state)
{
    if (state.mode <= 0 || state.mode > 7)
        return {1, 0};
    const int level = ArrowLevel(state) + 1;
    // A field at full level, as NextFieldColour leaves it, gives 256 here and must move on too,
    // which a test for equality would miss.
    if (level >= 255)
        return {state.mode == 7 ? 0 : state.mode + 1, 0};
    return {state.mode, ColourOfLevel(state.mode, level)};
}

GreyState NextFieldColour(GreyState state)
{
    int next = 1;
    switch (state.mode) {
    case 1: next = 2; break;
    case 2: next = 4; break;
    case 4: next = 7; break;
    case 7: next = 3; break;
    case 3: next = 5; break;
    case 5: next = 6; break;
    case 6: next = 0; break;
    default: next = 1; break;
    }
    return {next, ColourOfLevel(next, 255)};
}

int ArrowLevel(GreyState state)
{
    switch (state.mode) {
    case 1: case 3: case 5: case 7: return RedOf(state.colour);
    case 2: case 6: return GreenOf(state.colour);
    case 4: return BlueOf(state.colour);
    default: return 0;
    }
}

GreyState ArrowKey(GreyState state, int delta)
{
    if (state.mode <= 0 || state.mode > 7)
        return {1, 0};
    // A C++ remainder takes the sign of its dividend, so 256 is added first: level 0 with delta -1
    // gives 255, and level 255 with +1 gives 0.
    const int level = (ArrowLevel(state) + delta + 256) % 256;
    return {state.mode, ColourOfLevel(state.mode, level)};
}

int ManualMode(bool red, bool green, bool blue)
{
    (void)red;  // without green and blue the level goes to red whether ticked or not
    if (!green && !blue)
        return 1;
    return (red ? 1 : 0) | (green ? 2 : 0) | (blue ? 4 : 0);
}

ChannelTicks ManualTicks(int mode)
{
    if (mode <= 0 || mode > 7)
        return {true, false, false};
    return {(mode & 1) != 0, (mode & 2) != 0, (mode & 4) != 0};
}

int ManualLevel(GreyState state)
{
    if (state.mode == 2)
        return GreenOf(state.colour);
    // ArrowLevel reads other bytes for modes 5 to 7, but colours from ColourOfLevel hold the same
    // level in each channel of the mode.
    if (state.mode >= 4 && state.mode <= 7)
        return BlueOf(state.colour);
    return RedOf(state.colour);
}

std::vector<int> LinePositions(int extent, int spacing, int offset)
{
    const int period = LinePeriod(spacing);
    std::vector<int> positions;
    if (period <= 0 || extent <= 0)
        return positions;
    // Rounded up: extent 100 with spacing 5 has period 15 and 7 lines, from 0 to 90. With offset
    // 14 the last falls at 104, so the caller must clip.
    const int count = (extent + period - 1) / period;
    positions.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        positions.push_back(i * period + offset);
    return positions;
}

std::vector<int> DiagonalStarts(int width, int height, int spacing, int offset)
{
    const int period = LinePeriod(spacing);
    std::vector<int> starts;
    if (period <= 0)
        return starts;
    for (int i = 0; i < (width + height) / period; ++i)
        starts.push_back(i * period + offset);
    return starts;
}

int NextLineOffset(int offset, int spacing)
{
    const int next = offset + 1;
    return next >= LinePeriod(spacing) ? 0 : next;
}

int NextRampOffset(int offset)
{
    const int next = offset + 1;
    return next > kRampSteps ? 0 : next;
}

TextOrigin CrossTextOrigin(int x, int y, int width, int height, int textWidth, int textHeight)
{
    return {x < width / 2 ? x + 10 : x - textWidth - 10, y < height / 2 ? y + 10 : y - textHeight - 10};
}

int BarCount(int extent, int barWidth)
{
    if (barWidth <= 0)
        return 0;
    // Bars and gaps are both 3 * barWidth wide. Extent 100 with width 5 gives 100 / 15 = 6, then 7
    // / 2 + 1 = 4 bars, at 0, 30, 60 and 90. For extent 80 the fourth lies outside and is clipped
    // when drawn.
    return ((extent / (3 * barWidth)) + 1) / 2 + 1;
}

uint32_t NextGradientColour(uint32_t current, uint32_t base)
{
    uint32_t next = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t channel = (current >> shift) & 0xff;
        const bool moves = ((base >> shift) & 0xff) != 0;
        // Adding 255 and masking lowers the byte by one. The test looks at the base, so a channel
        // that has run down to 0 wraps to 255 instead of stopping.
        next |= (moves ? (channel + 255) & 0xff : channel) << shift;
    }
    return next;
}

int ClampEditValue(int value, int maximum)
{
    if (value == 0)
        return 1;
    if (value < 1 || value > maximum)
        return maximum;
    return value;
}

int LimitPatternValue(int value)
{
    if (value > 20)
        return 20;
    if (value <= 0)
        return 1;
    return value;
}

}  // namespace tolvik
