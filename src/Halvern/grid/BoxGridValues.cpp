/*
 * Formats one box's raw status and card values into display cells, one column per call, and maps
 * columns to the update flag bits that select them. Cell depends on nothing but its arguments, so
 * equal values give equal cells and a caller can compare cells to find what changed. Cell and
 * FlagBitOfColumn share the same column numbers, so renumbering a column means changing both.
 */
#include "Halvern/grid/BoxGridValues.h"

#include "Halvern/carddata/BrightnessCode.h"
#include "Halvern/carddata/GammaCodeText.h"

#include <cwchar>

// Only the status, correction, gamma, brightness and serial values go back to their defaults.
// Names, gamma type, disconnect-line mode, timing, environment values and the two address words
// keep what they held.
void BoxGridValues::Reset()
{
    connected = 0;
    boxDataSendStatus = 0;
    boxDataSaveStatus = 0;
    correctionSwitch = 0;
    correctionSendStatus = 0;
    standbySendStatus = 0;
    correctionSaveStatus = 0;
    standbySaveStatus = 0;
    verifyState = 3;
    gamma = {73, 73, 73};
    brightness = {128, 128, 128};
    serialNumber.clear();
}

namespace BoxGridFormat {

namespace {

std::wstring Number(int value)
{
    return std::to_wstring(value);
}

BoxGridCell Picture(int image)
{
    return {L"", image, 0};
}

}  // namespace

std::wstring AccessPointLabel(int position, bool main)
{
    // The longest int takes 11 characters, so the label needs at most 14 plus the terminator.
    wchar_t text[16];
    std::swprintf(text, 16, main ? L"P%d M" : L"P%d S", position);
    return text;
}

int FlagBitOfColumn(int column)
{
    switch (column) {
    case 13: return 0;
    case 14: return 1;
    case 9: return 2;
    case 10: return 3;
    case 11: return 4;
    case 12: return 5;
    case 3: return 6;
    case 22: return 7;
    case 4: return 16;
    case 5: return 17;
    case 6: return 18;
    case 8: return 19;
    case 7: return 20;
    // Columns 23-30 take bits 8-15 in order, so column 25 gives bit 10.
    default: return column >= 23 && column <= 30 ? 8 + (column - 23) : -1;
    }
}

BoxGridCell Cell(const BoxGridValues& v, int column, const BoxGridTexts& texts)
{
    // The receiver index is 16 bits wide and can't carry into the high word: port entry 2 with
    // receiver 5 gives 0x00020005.
    const uint32_t itemData = (static_cast<uint32_t>(v.dataHigh) << 16) + v.receiverIndex;
    switch (column) {
    case 1: return {v.boxName, -1, 0};
    case 2: return {v.typeName.empty() ? texts.unknownType : v.typeName, -1, 0};
    case 3: return Picture(v.connected);
    case 4: return Picture(v.boxDataSendStatus + 2);
    case 5: return Picture(v.boxDataSaveStatus + 5);
    // Only the value 10 counts as enabled; any other, the reset value 0 included, shows the
    // disabled text.
    case 6: return {v.correctionSwitch == 10 ? texts.enable : texts.disable, -1, itemData};
    case 7: return {Number(v.verifyState), -1, 0};
    case 8: return {v.serialNumber, -1, itemData};
    case 9: return Picture(v.correctionSendStatus + 2);
    case 10: return Picture(v.standbySendStatus + 2);
    case 11: return Picture(v.correctionSaveStatus + 2);
    case 12: return Picture(v.standbySaveStatus + 2);
    case 13: {
        // Always first code first, whether the row is new or updated.
        std::wstring text;
        FormatGammaCodeText(text, v.gammaType, v.gamma[0], v.gamma[1], v.gamma[2]);
        return {text, -1, itemData};
    }
    case 14: {
        wchar_t text[40];
        std::swprintf(text, 40, L"%d%%,%d%%,%d%%", BrightnessCodeToPercent(v.brightness[0]),
                      BrightnessCodeToPercent(v.brightness[1]), BrightnessCodeToPercent(v.brightness[2]));
        return {text, -1, itemData};
    }
    case 15: {
        // A mode beyond the supplied names gives an empty text instead of an out-of-range read.
        // The default mode 16 therefore shows a name only when at least 17 are supplied.
        const std::wstring name =
            v.disconnectLineMode < texts.breakLineModeNames.size() ? texts.breakLineModeNames[v.disconnectLineMode] : L"";
        return {name, -1, itemData};
    }
    case 16: return {Number(v.scanFrequency), -1, 0};
    case 17: return {Number(v.clock), -1, 0};
    case 18: return {Number(v.effectiveRate) + L"%", -1, 0};
    case 19: return {Number(v.outputGrayLevel), -1, 0};
    case 20: return {v.accessPoint, -1, 0};
    case 21: return {v.screenName, -1, 0};
    default:
        // Column 22 reads environment value 0 and column 30 value 8; a column outside 1-30 gives
        // an empty cell without a picture.
        if (column >= 22 && column <= 30)
            return {Number(v.environment[static_cast<size_t>(column - 22)]), -1, 0};
        return {};
    }
}

}  // namespace BoxGridFormat
