/*
 * Packs display settings into a block of big-endian words, seals it with a check sum and CRCs, and
 * reads settings back from a stored block. Build fills a zeroed block and seals it last;
 * SetPageChoices patches two bytes of a finished block and must seal it again. ReadSettings picks
 * the byte layout by version number and does not verify the seal. BlockCrc condenses a whole block
 * into one value, so it has to run after the last change.
 */
#include "Caltrin/file/DisplayParameterBlock.h"

#include "platform/Checksums.h"

#include <algorithm>

namespace caltrin {
namespace {

using Block = DisplayParameterBlock::Block;

// Takes a word index, whereas GetWord takes a byte offset: word 32 here is byte 128 there.
void PutWord(Block& block, size_t word, uint32_t value)
{
    const size_t at = word * 4;
    block[at] = static_cast<uint8_t>(value >> 24);
    block[at + 1] = static_cast<uint8_t>(value >> 16);
    block[at + 2] = static_cast<uint8_t>(value >> 8);
    block[at + 3] = static_cast<uint8_t>(value);
}

uint32_t GetWord(const Block& block, size_t byte)
{
    return (uint32_t{block[byte]} << 24) | (uint32_t{block[byte + 1]} << 16) | (uint32_t{block[byte + 2]} << 8) |
           block[byte + 3];
}

// The scan clock divider's code; dividers not listed have 0.
constexpr std::array<uint8_t, 128> MakeDividerCodes()
{
    std::array<uint8_t, 128> t{};
    const uint8_t pairs[][2] = {{3, 52},  {4, 47},  {5, 60},  {6, 60},  {7, 54},  {8, 47},  {9, 21},   {10, 38},
                                {11, 18}, {12, 32}, {13, 15}, {14, 27}, {15, 13}, {16, 24}, {17, 12},  {19, 10},
                                {20, 19}, {21, 9},  {23, 8},  {24, 16}, {27, 7},  {30, 7},  {33, 6},   {36, 11},
                                {40, 5},  {44, 5},  {48, 5},  {50, 8},  {52, 5},  {56, 5},  {60, 5},   {68, 5},
                                {72, 5},  {76, 5},  {80, 5},  {84, 5},  {88, 5},  {90, 8},  {92, 5},   {96, 5},
                                {100, 4}, {108, 5}, {112, 5}, {116, 5}, {124, 5}};
    for (const auto& p : pairs)
        t[p[0]] = p[1];
    return t;
}
constexpr std::array<uint8_t, 128> kDividerCodes = MakeDividerCodes();

// The check sum (bits 16-31 of word 0: 192 plus the bytes 4-767) and the CRCs of the
// first four kilobytes as stored (words 1024-1027), taken in this order.
void Seal(Block& block)
{
    uint32_t sum = 192;
    // Bytes 0 to 3 stay outside the sum, so rotation and the spare parameter are covered only by
    // the first CRC. The sum can reach 195012, and only its low 16 bits are stored.
    for (size_t i = 4; i < 768; ++i)
        sum += block[i];
    block[0] = static_cast<uint8_t>(sum >> 8);
    block[1] = static_cast<uint8_t>(sum);
    // The first CRC covers the check sum just stored, so the order matters. The CRCs themselves
    // start at byte 4096, behind the range they cover, so sealing again gives the same result.
    for (size_t k = 0; k < 4; ++k)
        PutWord(block, 1024 + k, platform::Crc16Xmodem(block.data() + k * 1024, 1024));
}

}  // namespace

const std::vector<DisplayParameterBlock::LayoutRow>& DisplayParameterBlock::Layout()
{
    static const std::vector<LayoutRow> rows = {
        {0, 1, "check sum, spare parameter, rotation"},
        {1, 1, "refresh mode, variant, refresh per frame, frame rate"},
        {2, 1, "gray-level count, input gray level"},
        {3, 1, "value A, units beyond 32 A, front blanking used, scan count"},
        {4, 1, "units beyond 32 A, value A"},
        {5, 1, "clock delay, duty, divider code, divider byte"},
        {6, 1, "scan sequence entries"},
        {7, 1, "value C"},
        {8, 1, "value B"},
        {14, 1, "front and total blanking"},
        {15, 1, "total blanking time"},
        {16, 1, "front blanking time"},
        {32, 8, "scan order"},
        {kSequenceFirstWord, kSequenceWords, "scan sequence"},
        {240, 16, "tail counting up from 192"},
        {1024, 4, "CRCs of the first four kilobytes"},
    };
    return rows;
}

uint8_t DisplayParameterBlock::DividerCode(uint16_t divider)
{
    // The bound guards the table: a divider of 128 or more gets 0, like an unlisted one such as
    // 18.
    return divider < kDividerCodes.size() ? kDividerCodes[divider] : 0;
}

std::optional<Block> DisplayParameterBlock::Build(const Fields& f)
{
    // A longer sequence would run past the words reserved for it, so nothing is built.
    if (f.sequence.size() > kSequenceWords)
        return std::nullopt;
    Block block{};
    // With 40 units and A = 2 this wraps to 0xFFFFFFE8. In word 3 the wrap cancels against A <<
    // 21, which is 64 << 16, and leaves 40 in the upper half; word 4 keeps 0xFFE8. The parts must
    // therefore be added, not ORed.
    const uint32_t beyond = f.unitCount - 32u * f.designerValueA;  // unsigned, as the card takes it
    // Front blanking counts only when the total index is above 1, the same rule as in Blanking;
    // word 14 still stores the index as given.
    const uint32_t frontUsed = f.totalBlankingIndex > 1 ? f.frontBlankingIndex : 0;
    // Bit 7 carries the row D flag above a seven-bit divider: 16 with the flag set becomes 144,
    // which ReadSettings splits again.
    const uint32_t dividerByte = (f.scanClockDivider + (f.secondClockOnRowD ? 128u : 0u)) & 0xFF;
    PutWord(block, 1,
            (uint32_t{f.refreshMode} << 24) + (uint32_t{f.variant} << 16) + (uint32_t{f.refreshPerFrame} << 8) +
                f.frameRate);
    PutWord(block, 2, (uint32_t{f.grayLevelCount} << 16) + f.inputGrayLevel);
    PutWord(block, 3, (uint32_t{f.designerValueA} << 21) + (beyond << 16) + (frontUsed << 8) + f.scanCount);
    PutWord(block, 4, (beyond << 16) + f.designerValueA);
    PutWord(block, 5,
            (uint32_t{f.clockDelayCode} << 24) + (uint32_t{f.dutyNumerator} << 16) +
                (uint32_t{DividerCode(f.scanClockDivider)} << 8) + dividerByte);
    PutWord(block, 6, static_cast<uint32_t>(f.sequence.size()));
    PutWord(block, 7, f.designerValueC);
    PutWord(block, 8, f.designerValueB);
    PutWord(block, 14, (uint32_t{f.frontBlankingIndex} << 8) + f.totalBlankingIndex);
    PutWord(block, 15, f.totalBlankingTime);
    PutWord(block, 16, f.frontBlankingTime);
    // Two entries share a word, the even one in the low half; ReadSettings undoes the same swap.
    for (size_t i = 0; i < 8; ++i)
        PutWord(block, 32 + i, (uint32_t{f.scanOrder[2 * i + 1]} << 16) | f.scanOrder[2 * i]);
    for (size_t i = 0; i < f.sequence.size(); ++i)
        PutWord(block, kSequenceFirstWord + i, f.sequence[i]);
    for (size_t i = 0; i < 64; ++i)
        block[960 + i] = static_cast<uint8_t>(192 + i);

    // Writes the whole word and so clears the check sum's two bytes; it has to come before Seal.
    PutWord(block, 0, ((f.spareParameter & 0xFFu) << 8) + (f.rotation & 0xFFu));
    Seal(block);
    return block;
}

bool DisplayParameterBlock::SetPageChoices(Block& block, uint16_t clockDelayCode, uint16_t dutyNumerator)
{
    // An all-zero block has never been built, and sealing it would make it look like a filled one.
    if (std::all_of(block.begin(), block.end(), [](uint8_t b) { return b == 0; }))
        return false;
    // Bytes 20 and 21 are the top of word 5, inside both the check sum and the first CRC. Values
    // above 255 lose their upper byte.
    block[20] = static_cast<uint8_t>(clockDelayCode);
    block[21] = static_cast<uint8_t>(dutyNumerator);
    Seal(block);
    return true;
}

DisplayParameterBlock::BlankingTimes DisplayParameterBlock::Blanking(uint16_t divider, uint16_t totalIndex,
                                                                    uint16_t frontIndex, uint32_t units)
{
    // One clock lasts 8 ns times the divider, with 0 taken as 1. Divider 16 gives 128 ns, so total
    // index 3 over 100 units is 3.5 * 128 * 100 = 44800 ns.
    const double clockNs = 1000.0 / (125.0 / (divider & 0x7F ? divider & 0x7F : 1));
    const uint16_t frontUsed = totalIndex > 1 ? frontIndex : 0;
    // Converting a double beyond the range of uint32_t is undefined, so large times stop at the
    // maximum.
    auto clamp = [](double v) { return v >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(v); };
    return {clamp((totalIndex + 0.5) * clockNs * units), clamp(frontUsed * clockNs * units)};
}

uint32_t DisplayParameterBlock::BlockCrc(const Block& block)
{
    // Each kilobyte's CRC fills the low half of one big-endian word. The eight words take 32
    // bytes, but the zeros behind them also enter the final CRC, so the table size affects the
    // result.
    std::array<uint8_t, 1024> table{};
    for (size_t k = 0; k < 8; ++k) {
        const uint16_t crc = platform::Crc16Xmodem(block.data() + k * 1024, 1024);
        table[k * 4 + 2] = static_cast<uint8_t>(crc >> 8);
        table[k * 4 + 3] = static_cast<uint8_t>(crc);
    }
    return platform::Crc16Xmodem(table.data(), table.size());
}

DisplayParameterBlock::StoredSettings DisplayParameterBlock::ReadSettings(const Block& b, int32_t major, int32_t minor)
{
    StoredSettings s;
    s.clockDelayCode = b[20];
    s.dutyNumerator = b[21];
    s.scanClockDivider = b[23] & 0x7F;
    s.secondClockOnRowD = (b[23] & 0x80) != 0;
    s.outputGrayLevel = b[9];
    s.inputGrayLevel = b[11];
    // Version 1.3 has the refresh and scan order fields but no blanking; anything older falls to
    // the last branch.
    const bool fullVersion = major >= 2 || (major == 1 && minor >= 4);
    const bool blankingLess = major == 1 && minor == 3;
    if (fullVersion || blankingLess) {
        s.refreshTaken = true;
        s.refreshMode = b[4];
        s.refreshMultipleCode = b[5];
        s.frameRate = b[7];
        // The refresh multiple that belongs to the stored code, not the one held before.
        const uint32_t multiple = 2u << (s.refreshMultipleCode & 3);
        // Code 1 means a multiple of 4, so 8 refreshes per frame at 60 frames give 8 * 4 * 60 =
        // 1920. The result keeps 16 bits.
        s.refreshFrequency = static_cast<uint16_t>(uint32_t{b[6]} * multiple * b[7]);
        for (size_t i = 0; i < 8; ++i) {
            const uint32_t word = GetWord(b, 128 + 4 * i);
            s.scanOrder[2 * i] = static_cast<uint16_t>(word);
            s.scanOrder[2 * i + 1] = static_cast<uint16_t>(word >> 16);
        }
        if (fullVersion) {
            // Build puts the front index above the total in word 14, hence byte 58 for front and
            // 59 for total.
            s.totalBlankingIndex = b[59];
            s.frontBlankingIndex = b[58];
            s.totalBlankingTime = GetWord(b, 60);
            s.frontBlankingTime = GetWord(b, 64);
        }
    } else {
        s.refreshTaken = true;
        // Here bytes 4-5 and 6-7 are two 16-bit numbers: 32 and 60 give 1920. Mode, multiple code,
        // scan order and blanking keep their initial values.
        s.frameRate = static_cast<uint16_t>((b[6] << 8) | b[7]);
        s.refreshFrequency = static_cast<uint16_t>(((b[4] << 8) | b[5]) * s.frameRate);
    }
    return s;
}

}  // namespace caltrin
