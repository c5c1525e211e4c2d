/*
 * Fills the display parameters from three sources: the new-box page's texts, fixed starting
 * values, and the parameter block of a box file. Load decodes the block into fields and also holds
 * the block itself, so both describe the same box. SetPageChoices then changes a field and the
 * held block together to keep them from drifting apart.
 */
#include "Caltrin/model/DisplayParameterSettings.h"

#include <algorithm>
#include <cwctype>

namespace caltrin {
namespace {

// A whole decimal number of 16 bits, or -1.
int Number(const std::wstring& text)
{
    // The digit test refuses signs and spaces, which wcstol would accept, and five digits at most
    // cannot overflow a long.
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), [](wchar_t c) { return std::iswdigit(c); }))
        return -1;
    const long value = std::wcstol(text.c_str(), nullptr, 10);
    // Five digits still reach 99999, so a text such as 65536 is turned away here.
    return value <= 0xFFFF ? static_cast<int>(value) : -1;
}

}  // namespace

DisplayParameterLists DisplayParameterLists::FromNewBoxLists(
    const std::vector<std::pair<std::wstring, uint16_t>>& frameRates,
    const std::map<uint16_t, std::vector<std::wstring>>& refreshRates, const std::vector<std::wstring>& grayLevels,
    const std::vector<std::pair<std::wstring, std::wstring>>& scanClocks)
{
    DisplayParameterLists lists;
    for (const auto& [text, frameRate] : frameRates) {
        Frame frame{frameRate, {}};
        const auto found = refreshRates.find(frameRate);
        // A frame rate without refresh rates stays in the list, with an empty refresh list.
        if (found != refreshRates.end())
            for (const std::wstring& r : found->second)
                if (const int v = Number(r); v >= 0)
                    frame.refreshRates.push_back(static_cast<uint16_t>(v));
        lists.frames.push_back(std::move(frame));
    }
    for (const std::wstring& g : grayLevels)
        if (const int v = Number(g); v >= 0)
            lists.grayLevels.push_back(static_cast<uint16_t>(v));
    for (const auto& [text, val] : scanClocks)
        if (const int v = Number(val); v > 0)
            lists.scanClocks.emplace_back(text, static_cast<uint16_t>(v));
    return lists;
}

// Rotation, the blanking values and secondClockOnRowD also keep what they held.
void DisplayParameterSettings::ResetParameters()
{
    clockDelayCode = 0;
    dutyNumerator = 0xFFFF;
    spareParameter = 10;
    frameRate = 60;
    refreshFrequency = 120;
    refreshMultiple = 2;
    inputGrayLevel = 8;
    refreshMode = 10;
    outputGrayLevel = 10;
    scanClockDivider = 10;
    refreshMultipleCode = 0;
    for (size_t i = 0; i < scanOrder.size(); ++i)
        scanOrder[i] = static_cast<uint16_t>(i);
}

void DisplayParameterSettings::Load(const BoxParameterRecord& stored, int32_t major, int32_t minor)
{
    const DisplayParameterBlock::StoredSettings s = DisplayParameterBlock::ReadSettings(stored.block, major, minor);
    clockDelayCode = s.clockDelayCode;
    dutyNumerator = s.dutyNumerator;
    scanClockDivider = s.scanClockDivider;
    secondClockOnRowD = s.secondClockOnRowD;
    outputGrayLevel = s.outputGrayLevel;
    inputGrayLevel = s.inputGrayLevel;
    totalBlankingIndex = s.totalBlankingIndex;
    frontBlankingIndex = s.frontBlankingIndex;
    totalBlankingTime = s.totalBlankingTime;
    frontBlankingTime = s.frontBlankingTime;
    scanOrder = s.scanOrder;
    // Without refreshTaken, the frame rate and all refresh fields keep their values from before
    // the load.
    if (s.refreshTaken) {
        frameRate = s.frameRate;
        refreshFrequency = s.refreshFrequency;
        // Files before version 1.3 leave the refresh mode and multiple untouched.
        if (major >= 2 || (major == 1 && minor >= 3)) {
            refreshMode = s.refreshMode;
            refreshMultipleCode = s.refreshMultipleCode;
            // The low two bits of the code select 2, 4, 8 or 16; code 2 gives 8.
            refreshMultiple = static_cast<uint16_t>(2u << (s.refreshMultipleCode & 3));
        }
    }
    section = stored;
    // The candidates were scheduled for the box held before, so they must not be offered for this
    // one.
    candidates.clear();
}

void DisplayParameterSettings::SetPageChoices(uint16_t clockDelay, uint16_t duty)
{
    clockDelayCode = clockDelay;
    dutyNumerator = duty;
    DisplayParameterBlock::SetPageChoices(section.block, clockDelay, duty);
}

}  // namespace caltrin
