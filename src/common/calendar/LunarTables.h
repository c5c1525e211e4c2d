#pragma once
// The packed tables of the lunar calendar (lunar years 1901 to 2050).
//
// Month words, one per lunar year from 1901 (two empty words for 2051 and 2052 end
// the table): bit 15 is month 1, bit 14 month 2, ...; a leap month takes the bit
// after its month's and moves the later months one bit down; a set bit is a month
// of 30 days, a clear bit one of 29.
// Leap months, one nibble per year from 1901, two years a byte, the even year
// offset in the high nibble; 0 is no leap month.
// Solar terms, 12 bytes a year from 1901: the high nibble x puts the month's first
// term on day 15 - x, the low nibble z its second on day 15 + z.

#include <cstdint>

namespace lunar {

constexpr int kMonthWordCount = 152;
constexpr int kLeapByteCount = 80;
constexpr int kSolarTermYears = 150;

extern const uint16_t kMonthWords[kMonthWordCount];
extern const uint8_t kLeapNibbles[kLeapByteCount];
extern const uint8_t kSolarTerms[kSolarTermYears][12];

}  // namespace lunar
