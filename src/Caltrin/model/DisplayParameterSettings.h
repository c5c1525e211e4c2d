#pragma once
// The display parameters of a box as the display parameter page holds them: the
// values of the box's parameter block, the block itself with its efficiency as the box
// file stores them, and the scheduling candidates the page offers (the result of the
// scan scheduling; none when the box has not been scheduled in this session).
//
// Loading a box file takes the fields from the stored block by the file's version and
// holds the stored block and efficiency, so a box written again carries its own
// block, not the one of the box held before.

#include "Caltrin/file/DisplayParameterBlock.h"
#include "Caltrin/model/BoxRecords.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace caltrin {

// One scheduling result: gray-level count, table index, unit count, efficiency.
struct ScheduleCandidate {
    float grayLevelCount = 0.0f;
    float tableIndex = 0.0f;
    float unitCount = 0.0f;
    float efficiency = 0.0f;
};

// The values of the box designer's box record that the page shows and writes on OK.
struct BoxDisplayValues {
    bool rotated = false;
    uint16_t frameRate = 60;
    uint16_t outputGrayLevel = 10;
    uint16_t refreshFrequency = 120;
    uint16_t scanClockDivider = 10;
};

// The page's choice lists, as the new-box page read them from Config.xml.
struct DisplayParameterLists {
    struct Frame {
        uint16_t frameRate = 0;
        std::vector<uint16_t> refreshRates;
    };
    std::vector<Frame> frames;
    std::vector<uint16_t> grayLevels;
    std::vector<std::pair<std::wstring, uint16_t>> scanClocks;  // text, divider

    // From the new-box page's lists (texts as read; entries that are no number are left out).
    static DisplayParameterLists FromNewBoxLists(const std::vector<std::pair<std::wstring, uint16_t>>& frameRates,
                                                 const std::map<uint16_t, std::vector<std::wstring>>& refreshRates,
                                                 const std::vector<std::wstring>& grayLevels,
                                                 const std::vector<std::pair<std::wstring, std::wstring>>& scanClocks);
};

struct DisplayParameterSettings {
    uint16_t frameRate = 60;
    uint16_t outputGrayLevel = 10;
    uint16_t refreshFrequency = 120;
    uint16_t scanClockDivider = 10;
    uint16_t rotation = 0;
    uint16_t spareParameter = 10;
    uint16_t refreshMultiple = 2;
    uint16_t refreshMultipleCode = 0;
    uint16_t refreshMode = 10;
    std::array<uint16_t, 16> scanOrder{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    uint16_t inputGrayLevel = 8;
    uint16_t totalBlankingIndex = 0;
    uint16_t frontBlankingIndex = 0;
    uint32_t totalBlankingTime = 0;
    uint32_t frontBlankingTime = 0;
    uint16_t clockDelayCode = 0;
    uint16_t dutyNumerator = 0xFFFF;  // none chosen
    bool secondClockOnRowD = false;
    BoxParameterRecord section;  // efficiency and block as the box file stores them
    std::vector<ScheduleCandidate> candidates;
    int32_t chainLength = 0;
    int32_t chainCount = 0;

    // The values a new box starts with; the block, the candidates and the chain values stay.
    void ResetParameters();
    // Takes the fields from a stored section by the box file's version and holds it.
    void Load(const BoxParameterRecord& stored, int32_t fileVersionMajor, int32_t fileVersionMinor);
    // The page's own two choices, also into the held block (when it was ever built).
    void SetPageChoices(uint16_t clockDelay, uint16_t duty);
};

}  // namespace caltrin
