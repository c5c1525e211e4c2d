#pragma once
// What one row of the control dialog's box grid shows (run mode: one box of the
// driver file), and how each of its 30 columns is formatted: the text, the picture
// index of the status columns and the item data (the port entry number in the high
// word, the receiver index in the low word).
//
// Columns (1-30): 1 box name, 2 type, 3 connection (picture = value), 4 box data
// sent (value + 2), 5 box data saved (value + 5), 6 correction switch ("Enable" for
// 10), 7 correction state, 8 serial number, 9-12 correction table sent, standby
// sent, correction saved, standby saved (value + 2), 13 gamma codes, 14 brightness
// in per cent, 15 disconnect-line mode, 16 scan frequency, 17 clock, 18 effective
// rate (per cent), 19 output gray level, 20 access point, 21 logic screen, 22 dew
// forecast, 23-26 contact states, 27-28 fan sensors, 29-30 temperature sensors.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct BoxGridCell {
    std::wstring text;
    int image = -1;         // -1: no picture
    uint32_t itemData = 0;  // 0 where the column carries none

    bool operator==(const BoxGridCell&) const = default;
};

struct BoxGridValues {
    static constexpr int kColumns = 30;

    std::wstring boxName;
    std::wstring typeName;  // empty: unknown
    uint16_t connected = 0;
    uint16_t boxDataSendStatus = 0;
    uint16_t boxDataSaveStatus = 0;
    uint16_t correctionSwitch = 0;
    uint16_t verifyState = 3;
    std::wstring serialNumber;
    uint16_t correctionSendStatus = 0;
    uint16_t standbySendStatus = 0;
    uint16_t correctionSaveStatus = 0;
    uint16_t standbySaveStatus = 0;
    uint16_t gammaType = 1;
    std::array<uint16_t, 3> gamma{73, 73, 73};         // first, second, third
    std::array<uint16_t, 3> brightness{128, 128, 128};  // first, second, third
    uint16_t disconnectLineMode = 16;
    int scanFrequency = 0;
    int clock = 0;
    int effectiveRate = 0;
    int outputGrayLevel = 0;
    std::wstring accessPoint;  // "P%d M" or "P%d S"
    std::wstring screenName;
    std::array<int, 9> environment{};  // dew forecast, contacts 0-3, fans 0-1, temperatures 0-1
    uint16_t receiverIndex = 0;
    uint16_t dataHigh = 0;  // the port entry number

    // The status values a row added with its reset flag starts from.
    void Reset();
};

// The texts the grid's cells show (the English ones here; the controller's window
// takes those of its language, boxgrid::CellTexts).
struct BoxGridTexts {
    std::wstring enable = L"Enable";
    std::wstring disable = L"Disable";
    std::wstring unknownType = L"Unknown";
    std::vector<std::wstring> breakLineModeNames;  // by mode value
};

namespace BoxGridFormat {

// One cell of a column (1-30).
BoxGridCell Cell(const BoxGridValues& values, int column, const BoxGridTexts& texts);
// "P%d M" for the main port entry, else "P%d S".
std::wstring AccessPointLabel(int position, bool main);
// The update flag bit that selects a column, or -1 for the columns every update
// refreshes (2 and 15) and those no update touches.
int FlagBitOfColumn(int column);

}  // namespace BoxGridFormat
