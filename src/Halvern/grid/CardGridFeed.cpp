/*
 * Installs two callbacks in the dialog's card scan, one that rebuilds all card rows and one that
 * refreshes a single row, and removes them on destruction. Both hold a reference to the dialog's
 * scan entries, so the dialog must outlive the feed.
 */
#include "Halvern/grid/CardGridFeed.h"

#include "Halvern/grid/CardGridModel.h"
#include "Halvern/models/ControlDialogModel.h"

#include <QMetaObject>

#include <algorithm>
#include <mutex>

CardGridFeed::CardGridFeed(ControlDialogModel& dialog, CardGridModel& model, uint16_t gammaType) : m_dialog(dialog)
{
    std::lock_guard<std::recursive_mutex> lock(dialog.Core().DeviceLock());
    ReceiverCardScan& scan = dialog.CardScan();
    const std::vector<ScanPortEntry>& entries = dialog.ScanEntries();
    CardGridModel* target = &model;
    scan.restartRowsTimer = [&entries, target, gammaType] {
        // The entries are copied here, while the hook runs; the queued call then works on that
        // copy.
        QMetaObject::invokeMethod(
            target, [target, rows = entries, gammaType] { target->ShowCards(rows, gammaType); }, Qt::QueuedConnection);
    };
    scan.updateCardRow = [&entries, target](int port, int position) {
        const auto entry = std::find_if(entries.begin(), entries.end(), [port](const ScanPortEntry& e) { return e.port == port; });
        // The position indexes the entry's card list and isn't a receiver index; an unknown port
        // or position is dropped.
        if (entry == entries.end() || position < 0 || static_cast<size_t>(position) >= entry->cards.size())
            return;
        QMetaObject::invokeMethod(
            target, [target, port, card = entry->cards[static_cast<size_t>(position)]] { target->UpdateCard(port, card); },
            Qt::QueuedConnection);
    };
}

CardGridFeed::~CardGridFeed()
{
    std::lock_guard<std::recursive_mutex> lock(m_dialog.Core().DeviceLock());
    m_dialog.CardScan().restartRowsTimer = nullptr;
    m_dialog.CardScan().updateCardRow = nullptr;
}
