#pragma once
// The counts and the summary the main panel reports of a controller: connected,
// unconnected and faulty boxes of the rows the grid lists, and the brightness and
// disconnect-line mode when every connected box agrees on them. In scan mode the
// connected count is the number of scanned cards of the ports the grid shows.
//
// A connected box is faulty when its box data was not sent, its card reports an
// error or has not been read yet, or (with those checks on) its standby picture or
// its correction data is missing; while data is saved automatically and the last
// driver switch came from the Run button, also when its box data was not saved or
// its card is not in its normal mode.

#include "Halvern/detect/ScannedCardRecord.h"
#include "Halvern/screen/LogicScreenGroup.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

struct LinkOperationState;

struct BoxStateTotals {
    int connected = 0;
    int unconnected = 0;
    int faulty = 0;

    bool operator==(const BoxStateTotals&) const = default;
};

struct ScreenSummary {
    BoxStateTotals boxes;
    // Set only when every counted box (scan mode: every shown card) has the same codes.
    std::optional<std::array<uint16_t, 3>> brightness;
    std::array<int16_t, 5> offsets{};
    int runMode = 0;
    uint8_t breakLineMode = 0;
};

class BoxStateCounts {
public:
    BoxStateCounts(const LinkOperationState& state, const std::vector<LogicScreenGroup>& groups,
                   const std::vector<ScanPortEntry>& scanEntries)
        : m_state(state), m_groups(groups), m_scan(scanEntries)
    {
    }

    bool IsFaulty(const LogicScreenBoxRecord& box) const;
    // False in scan mode (connected still holds the shown cards) and while the board
    // or the driver is not ready.
    bool CountBoxStates(BoxStateTotals& totals) const;
    // offsets: the five offset values in the order the device data file keeps them;
    // the summary lists values 1, 2, 4, 5 and 3.
    bool GetScreenSummary(const std::array<int16_t, 5>& offsets, ScreenSummary& summary) const;
    int ScannedShownTotal() const;

private:
    bool Ready() const;

    const LinkOperationState& m_state;
    const std::vector<LogicScreenGroup>& m_groups;
    const std::vector<ScanPortEntry>& m_scan;
};
