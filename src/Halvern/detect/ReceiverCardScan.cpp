/*
 * Scans the receiver cards of ports 0 and 1 and reconciles what answers with the lists in
 * m_entries. ScanPort updates a known card in place, but replaces the whole list when cards have
 * come or gone, and reports only the latter as a change. ScanReceiverCards then adds up the totals
 * and calls the display callbacks where something differs.
 */
#include "Halvern/detect/ReceiverCardScan.h"

#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/link/ReceiverCardInfo.h"
#include "Halvern/link/TransferStatus.h"
#include "platform/LedCardFirmware.h"

#include <algorithm>

namespace {

// The page's registers start at the second byte of the raw data, hence the + 1: the gamma codes
// are bytes 1 to 3.
constexpr size_t kGammaAt = ledcard::kRegisterPage - ledcard::kRegisterPage + 1;
constexpr size_t kBrightnessAt = ledcard::kRegisterBrightness - ledcard::kRegisterPage + 1;

}  // namespace

ScannedCardRecord ReceiverCardScan::FromInfo(uint16_t index, const ReceiverCardInfo& info)
{
    ScannedCardRecord card;
    card.receiverIndex = index;
    for (size_t i = 0; i < 3; ++i) {
        card.gamma[i] = info.raw[kGammaAt + i];
        card.brightness[i] = info.raw[kBrightnessAt + i];
    }
    for (size_t i = 0; i < card.environment.size(); ++i)
        card.environment[i] = info.raw[static_cast<size_t>(ledcard::kInfoEnvironment) + i];
    card.statusWord = info.StatusFlags();
    card.words = {info.Mode(), info.CrcStatus(), info.FirmwareVersion()};
    card.typeName = info.entry.name;
    return card;
}

bool ReceiverCardScan::PortReachable(int port)
{
    uint32_t status = 0;
    if (m_core.Writer().SendPortBroadcastCommand(port, status))
        return true;
    // A failed broadcast still counts as reachable if USB did not fail, the transfer is marked
    // done and one of the low four status bits is set. A status of 0 means unreachable.
    return (status & kTransferUsbFailed) == 0 && (status & kTransferDone) != 0 && (status & 0xF) != 0;
}

bool ReceiverCardScan::ScanPort(ScanPortEntry& entry)
{
    const int port = entry.port;
    if (!PortReachable(port)) {
        // An unreachable port is a change only the first time, while it still has cards to drop.
        if (entry.cards.empty())
            return false;
        entry.cards.clear();
        return true;
    }
    bool changed = false;
    std::vector<ScannedCardRecord> found;
    // The budget covers the whole port and is not refilled by a card that answers, so gaps between
    // cards use it up as well. Once it is spent, higher indexes are not asked.
    int budget = kFailureBudget;
    for (int index = 0; index <= kLastIndex && budget > 0; ++index) {
        ReceiverCardInfo info;
        uint32_t status = 0;
        if (!m_core.Reader().ReadReceiverCardInfo(info, port, index, status, m_core.ReceiverTypes()) || !info.valid) {
            --budget;
            continue;
        }
        found.push_back(FromInfo(static_cast<uint16_t>(index), info));
        const ScannedCardRecord& fresh = found.back();
        auto known = std::find_if(entry.cards.begin(), entry.cards.end(),
                                  [&](const ScannedCardRecord& c) { return c.receiverIndex == fresh.receiverIndex; });
        if (known == entry.cards.end()) {
            changed = true;
            continue;
        }
        if (known->SameShownValues(fresh))
            continue;
        // Changed in place, so the record keeps its position, which is the row number handed to
        // updateCardRow.
        known->gamma = fresh.gamma;
        known->brightness = fresh.brightness;
        known->environment = fresh.environment;
        if (entry.shown != 0 && updateCardRow)
            updateCardRow(port, static_cast<int>(known - entry.cards.begin()));
    }
    // A new card replaces the list even when another one went at the same time, so
    // that the list never keeps a card that no longer answers.
    if (changed || found.size() != entry.cards.size()) {
        // With cards 0, 1, 2 known and 0, 2 found, the sizes differ. With 0, 1 known and 0, 2
        // found they match, but card 2 has already set changed.
        entry.cards = std::move(found);
        changed = true;
    }
    return changed;
}

int ReceiverCardScan::ScanReceiverCards()
{
    std::array<bool, 2> changed{};
    for (int port = 0; port < 2; ++port) {
        auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                  [port](const ScanPortEntry& e) { return e.port == port; });
        if (entry != m_entries.end())
            changed[static_cast<size_t>(port)] = ScanPort(*entry);
    }
    int total = 0;
    int shown = 0;
    for (const ScanPortEntry& entry : m_entries) {
        total += static_cast<int>(entry.cards.size());
        if (entry.shown != 0)
            shown += static_cast<int>(entry.cards.size());
    }
    m_cardTotal = total;
    // The callback hears only of a different count, and m_shownTotal is stored before it runs.
    if (shown != m_shownTotal) {
        m_shownTotal = shown;
        if (setBoxCount)
            setBoxCount(shown);
    }
    // Filter -1 reacts to either port, 0 and 1 to their own, and another value to none.
    const bool gridChanged = m_gridPortFilter == -1 ? (changed[0] || changed[1])
                             : m_gridPortFilter == 0 ? changed[0]
                             : m_gridPortFilter == 1 ? changed[1]
                                                     : false;
    if (gridChanged && restartRowsTimer)
        restartRowsTimer();
    return 1;
}
