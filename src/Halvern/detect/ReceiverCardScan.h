#pragma once
// The receiving-card scan while no driver file is managed: once per detection cycle
// each port's cards are probed by index (0 to 253, ending at the third failed or
// invalid answer); cards found again keep their place and take their new values,
// a port whose set of cards changed gets the new list and the grid's rows are
// rebuilt (through the dialog's short timer) when the port it shows changed.
// The caller holds the device lock (the detection cycle's hold).

#include "Halvern/detect/ScannedCardRecord.h"

#include <functional>
#include <vector>

class MCBLinkCore;
struct ReceiverCardInfo;

class ReceiverCardScan {
public:
    static constexpr int kLastIndex = 253;
    static constexpr int kFailureBudget = 3;

    ReceiverCardScan(MCBLinkCore& core, std::vector<ScanPortEntry>& entries) : m_core(core), m_entries(entries) {}

    // Returns 1, as the detection step it is.
    int ScanReceiverCards();

    static ScannedCardRecord FromInfo(uint16_t index, const ReceiverCardInfo& info);

    int ScannedCardTotal() const { return m_cardTotal; }
    int ScannedShownTotal() const { return m_shownTotal; }
    // The port whose cards the grid lists: -1 both.
    void SetGridPortFilter(int filter) { m_gridPortFilter = filter; }

    // A shown card found again with other values: its row (entry port, position in the entry's list).
    std::function<void(int port, int position)> updateCardRow;
    // The number of shown cards changed.
    std::function<void(int total)> setBoxCount;
    // The shown port's cards changed: the rows are to be rebuilt.
    std::function<void()> restartRowsTimer;

private:
    bool PortReachable(int port);
    bool ScanPort(ScanPortEntry& entry);

    MCBLinkCore& m_core;
    std::vector<ScanPortEntry>& m_entries;
    int m_cardTotal = 0;
    int m_shownTotal = 0;
    int m_gridPortFilter = -1;
};
