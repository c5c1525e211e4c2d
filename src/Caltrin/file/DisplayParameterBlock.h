#pragma once
// The receiving card's 8192-byte display parameter block of a box, and the fields
// the box settings take back from a stored block. Every word is 32 bits, stored most
// significant byte first; words not listed are zero.
//
//   word 0        check sum << 16 | spare << 8 | rotation
//   word 1        refresh mode << 24 | variant << 16 | refresh per frame << 8 | frame rate
//   word 2        gray-level count << 16 | input gray level
//   word 3        value A << 21 | (units - 32 A) << 16 | front blanking used << 8 | scan count
//   word 4        (units - 32 A) << 16 | value A
//   word 5        clock delay << 24 | duty << 16 | divider code << 8 | divider byte
//   word 6        number of scan sequence entries
//   words 7, 8    value C, value B
//   word 14       front blanking << 8 | total blanking
//   words 15, 16  total and front blanking time
//   words 32-39   the 16 scan order values, two to a word (the first in the low half)
//   words 64-239  the scan sequence entries
//   words 240-255 the tail: bytes 960-1023 count up from 192
//   words 1024-1027  CRC-16/XMODEM of each of the first four kilobytes as stored
//
// The check sum is the low 16 bits of 192 plus the sum of bytes 4-767 as stored. The
// block's own CRC (the register table's last word) is the CRC of a kilobyte that
// holds the CRCs of its eight kilobytes as big-endian words.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace caltrin {

class DisplayParameterBlock {
public:
    using Block = std::array<uint8_t, 8192>;

    // What goes into a block: the settings and the result of the scan scheduling.
    struct Fields {
        uint16_t rotation = 0;
        uint16_t spareParameter = 10;
        uint16_t frameRate = 60;
        uint16_t refreshPerFrame = 1;  // (refresh / frame rate) / refresh multiple
        uint16_t variant = 0;          // 0-3 for a refresh multiple of 2, 4, 8, 16
        uint16_t refreshMode = 10;
        uint16_t inputGrayLevel = 8;
        uint16_t grayLevelCount = 0;   // of the scheduling
        uint16_t scanCount = 0;
        uint16_t designerValueA = 0;
        uint32_t designerValueB = 0;
        uint16_t designerValueC = 0;
        uint32_t unitCount = 0;        // of the scheduling
        uint16_t scanClockDivider = 10;
        bool secondClockOnRowD = false;
        uint16_t dutyNumerator = 0;
        uint16_t clockDelayCode = 0;
        uint16_t totalBlankingIndex = 0;
        uint16_t frontBlankingIndex = 0;
        uint32_t totalBlankingTime = 0;
        uint32_t frontBlankingTime = 0;
        std::array<uint16_t, 16> scanOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        std::vector<uint32_t> sequence;  // the scan sequence entries
    };

    // One row of the layout: a word range and what it holds.
    struct LayoutRow {
        size_t firstWord;
        size_t words;
        const char* content;
    };
    static const std::vector<LayoutRow>& Layout();

    static constexpr size_t kSequenceFirstWord = 64;
    static constexpr size_t kSequenceWords = 176;

    // The block; nothing when the scan sequence does not fit its words.
    static std::optional<Block> Build(const Fields& fields);
    // The divider code of a scan clock divider (0 for a divider the card has none for).
    static uint8_t DividerCode(uint16_t divider);
    // Total and front blanking times in ns for `units` scan units: one scan clock of
    // the divider lasts 8 x divider ns (125 MHz divided), the total blanking takes
    // its index and a half of them, the front blanking (counted only when the total
    // index is above 1) its index. The plain divider counts, without the row-D mark.
    struct BlankingTimes {
        uint32_t total = 0;
        uint32_t front = 0;
    };
    static BlankingTimes Blanking(uint16_t divider, uint16_t totalIndex, uint16_t frontIndex, uint32_t units);
    // Writes the two choices of the display parameter page (clock delay, duty) into a
    // block that was built, and makes its check sum and kilobyte CRCs agree again, so
    // the block is the one Build gives with these two values. A block that was never
    // built (all zero) stays as it is: false.
    static bool SetPageChoices(Block& block, uint16_t clockDelayCode, uint16_t dutyNumerator);
    // The CRC the register table carries for this block.
    static uint32_t BlockCrc(const Block& block);

    // The settings a stored block gives back, by the version of the box file.
    struct StoredSettings {
        uint16_t clockDelayCode = 0;
        uint16_t dutyNumerator = 0;
        uint16_t scanClockDivider = 0;
        bool secondClockOnRowD = false;
        uint16_t outputGrayLevel = 0;
        uint16_t inputGrayLevel = 0;
        uint16_t frameRate = 0;
        uint16_t refreshFrequency = 0;
        uint16_t refreshMode = 0;
        uint16_t refreshMultipleCode = 0;
        bool refreshTaken = false;  // the frame and refresh values come from the block
        std::array<uint16_t, 16> scanOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        uint16_t totalBlankingIndex = 0;
        uint16_t frontBlankingIndex = 0;
        uint32_t totalBlankingTime = 0;
        uint32_t frontBlankingTime = 0;
    };
    static StoredSettings ReadSettings(const Block& block, int32_t fileMajor, int32_t fileMinor);
};

}  // namespace caltrin
