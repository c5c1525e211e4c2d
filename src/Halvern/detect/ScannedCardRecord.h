#pragma once
// What the receiving-card scan keeps while no driver file is managed: per port the
// cards that answered, in index order, and whether the grid lists them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ScannedCardRecord {
    uint16_t receiverIndex = 0;
    std::array<uint16_t, 3> gamma{};       // first, second, third
    std::array<uint16_t, 3> brightness{};  // first, second, third
    // Dew forecast, contact states 0-3, fan sensors 0-1, temperature sensors 0-1.
    std::array<uint16_t, 9> environment{};
    uint16_t statusWord = 0;
    std::array<uint16_t, 3> words{};  // mode, status flags and firmware version of the information block
    std::wstring typeName;

    // The values the grid shows of the card.
    bool SameShownValues(const ScannedCardRecord& other) const
    {
        return gamma == other.gamma && brightness == other.brightness && environment == other.environment;
    }
};

struct ScanPortEntry {
    uint16_t port = 0;
    uint8_t shown = 1;
    std::vector<ScannedCardRecord> cards;
};
