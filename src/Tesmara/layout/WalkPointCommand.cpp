/*
 * Turns the state of a module walk into the 12 bytes that light one point. EncodeWalkPointCommand
 * lays out the fields and takes the point from WalkPointNumber; both use Wraps, so the pass number
 * appears in the same command that restarts the point at 1.
 */
#include "Tesmara/layout/WalkPointCommand.h"
#include <cstddef>

namespace tesmara {
namespace {

uint8_t PassNumber(const WalkPointState& s)
{
    uint8_t pass = static_cast<uint8_t>(s.rowStarts);
    if (pass < s.scans - 1)
        ++pass;
    return pass;
}

// With passLength 16, nextPoint 17 wraps: the sixteen points of the pass are done.
bool Wraps(const WalkPointState& s) { return s.nextPoint - 1 == s.passLength; }

void PutBigEndian(uint8_t* at, uint32_t v)
{
    at[0] = uint8_t(v >> 24);
    at[1] = uint8_t(v >> 16);
    at[2] = uint8_t(v >> 8);
    at[3] = uint8_t(v);
}

}  // namespace

uint16_t WalkPointNumber(const WalkPointState& s, WalkPointVariant variant)
{
    uint16_t point = s.nextPoint;
    if (s.hasTemplateRow && s.flatWalkSize > 0)
        point = static_cast<uint16_t>(point + (s.flatWalkSize - s.templateRowSize));
    // Comes after the template offset, which a wrap therefore discards.
    if (Wraps(s))
        point = 1;
    if (variant == WalkPointVariant::BlinkOff)
        point = static_cast<uint16_t>(point - 1);
    return point;
}

std::array<uint8_t, 12> EncodeWalkPointCommand(const WalkPointState& s, WalkPointVariant variant)
{
    std::array<uint8_t, 12> bytes{};
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(i)] = uint8_t(kWalkPointCommandKind >> (8 * i));
    PutBigEndian(&bytes[4], s.driverPolarity | s.scanPolarity);
    // Must follow PutBigEndian, as it replaces the top byte of the merged polarity word.
    bytes[4] = uint8_t(0xA0 | (Wraps(s) ? PassNumber(s) : 0));
    const uint32_t word = 0xF1u | (uint32_t{s.scans} << 8) | (uint32_t{WalkPointNumber(s, variant)} << 16) |
                          (uint32_t{s.group} << 26);
    PutBigEndian(&bytes[8], word);
    return bytes;
}

}  // namespace tesmara
