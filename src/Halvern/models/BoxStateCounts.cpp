/*
 * Works out box counts and a summary from state owned elsewhere, of which it holds only
 * references; those objects must outlive it. Outside run mode 1 the numbers come from the scanned
 * cards, otherwise from the listed boxes of the logic screens, once Ready confirms the board and
 * the driver. CountBoxStates and GetScreenSummary both judge a box through IsFaulty, so their
 * fault counts follow the same rules.
 */
#include "Halvern/models/BoxStateCounts.h"

#include "Halvern/detect/BoxWalk.h"
#include "Halvern/link/LinkOperationState.h"
#include "platform/LedCardFirmware.h"

namespace {

// The operating mode a card reports while it runs normally. (The card state of the
// link modes is another thing: its 2 marks a card busy in another mode.)
constexpr uint16_t kNormalCardMode = ledcard::kOperatingModeNormal;

}  // namespace

bool BoxStateCounts::Ready() const { return m_state.runMode == 1 && m_state.boardInitOk && m_state.driverLoaded; }

int BoxStateCounts::ScannedShownTotal() const
{
    int total = 0;
    for (const ScanPortEntry& entry : m_scan)
        if (entry.shown != 0)
            total += static_cast<int>(entry.cards.size());
    return total;
}

// Meant for connected boxes; both callers test the connection first.
bool BoxStateCounts::IsFaulty(const LogicScreenBoxRecord& box) const
{
    const ReceiverLinkState& link = box.link;
    const bool standbyFault = m_state.detectStandbyImageData &&
                              (link.standbySendStatus == 1 || link.standbySaveStatus == 1 || link.imagePresent == 0);
    const bool correctionFault =
        m_state.detectBpvData && (link.correctionSendStatus == 1 || link.correctionSaveStatus == 1);
    // The card's information block has been read once the walk copied it (link state 1).
    const bool infoRead = box.status.linkState == 1;
    const bool faulty =
        link.boxDataSendStatus == 1 || box.status.faultFlag != 0 || !infoRead || standbyFault || correctionFault;
    // The save status and the card mode count only with automatic saving on and switchFlag 0;
    // otherwise the verdict ends here.
    if (!m_state.autoSaveData || m_state.switchFlag != 0)
        return faulty;
    return faulty || link.boxDataSaveStatus == 1 || link.cardMode != kNormalCardMode;
}

bool BoxStateCounts::CountBoxStates(BoxStateTotals& totals) const
{
    // Cleared before any return, so a false result leaves zeros and not the counts of an earlier
    // call.
    totals = {};
    if (m_state.runMode != 1) {
        totals.connected = ScannedShownTotal();
        return false;
    }
    if (!Ready())
        return false;
    ForEachBox(m_groups, -1, [&](int, const LogicScreenRecord&, const LogicScreenBoxRecord& box) {
        if (box.listed == 0)
            return;
        if (box.link.connected == 1) {
            ++totals.connected;
            if (IsFaulty(box))
                ++totals.faulty;
        } else {
            ++totals.unconnected;
        }
    });
    return true;
}

bool BoxStateCounts::GetScreenSummary(const std::array<int16_t, 5>& offsets, ScreenSummary& summary) const
{
    summary.breakLineMode = m_state.breakLineMode;
    // Moves the third value to the end: 10, 20, 30, 40, 50 becomes 10, 20, 40, 50, 30.
    summary.offsets = {offsets[0], offsets[1], offsets[3], offsets[4], offsets[2]};
    summary.boxes = {};
    summary.brightness.reset();
    if (m_state.runMode != 1) {
        summary.runMode = 0;
        summary.boxes.connected = ScannedShownTotal();
        // Stays empty until the first shown card, which tells "no cards" from "cards that agree".
        // One differing card clears the flag for good, and the summary then has no brightness.
        std::optional<std::array<uint16_t, 3>> first;
        bool same = true;
        for (const ScanPortEntry& entry : m_scan) {
            if (entry.shown == 0)
                continue;
            for (const ScannedCardRecord& card : entry.cards) {
                if (!first)
                    first = card.brightness;
                else if (*first != card.brightness)
                    same = false;
            }
        }
        if (first && same)
            summary.brightness = first;
        return true;
    }
    summary.runMode = 1;
    // The caller still gets the offsets and the state's own line mode here, but zero counts and no
    // brightness.
    if (!Ready())
        return false;
    std::optional<std::array<uint16_t, 3>> brightness;
    std::optional<uint8_t> lineBits;
    bool sameBrightness = true;
    bool sameLine = true;
    ForEachBox(m_groups, -1, [&](int, const LogicScreenRecord&, const LogicScreenBoxRecord& box) {
        if (box.listed == 0)
            return;
        if (box.link.connected != 1) {
            ++summary.boxes.unconnected;
            return;
        }
        ++summary.boxes.connected;
        if (IsFaulty(box))
            ++summary.boxes.faulty;
        // Only the upper four bits carry the line mode: 0x25 gives 0x20, that is 32, one of the
        // values BreakLineModeKey knows.
        const uint8_t bits = static_cast<uint8_t>(box.storedCardData.value9 & 0xF0);
        if (!brightness) {
            brightness = box.status.brightness;
            lineBits = bits;
            return;
        }
        sameBrightness = sameBrightness && *brightness == box.status.brightness;
        sameLine = sameLine && *lineBits == bits;
    });
    if (brightness && sameBrightness)
        summary.brightness = brightness;
    // With no connected box, or with boxes that differ, the mode taken from the state at the top
    // remains.
    if (lineBits && sameLine)
        summary.breakLineMode = *lineBits;
    return true;
}
