/*
 * Runs commands that concern all cards on both ports of a controller. The two setters put the new
 * value into the stored box data when a driver is loaded in run mode 1, write the card registers
 * port by port, store the value in card flash if automatic saving is on, and save the device data.
 * The card count probes index by index instead and keeps its probe totals for ProbedIndexes.
 * Setters and count raise the busy flag before they wait for the device lock.
 */
#include "Halvern/models/PanelServiceOperations.h"

#include "Halvern/carddata/ReceiverValueUpdates.h"
#include "Halvern/detect/BoxWalk.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/link/TransferStatus.h"
#include "Halvern/startup/SenderScreenTableSync.h"

#include <mutex>

namespace {

// The busy flag for the whole run of a panel command.
class BusyScope {
public:
    // The destructor clears the flag on every way out, exceptions included. It sets false rather
    // than an earlier value, so an inner scope would end the busy state of an outer one.
    explicit BusyScope(std::atomic<bool>& flag) : m_flag(flag) { m_flag = true; }
    ~BusyScope() { m_flag = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::atomic<bool>& m_flag;
};

}  // namespace

bool PanelServiceOperations::PortReachable(int port)
{
    uint32_t status = 0;
    if (m_core.Writer().SendPortBroadcastCommand(port, status))
        return true;
    // A failed send still counts as reachable when the USB failure flag is clear, the done flag is
    // set and at least one of the low four status bits is set.
    return (status & kTransferUsbFailed) == 0 && (status & kTransferDone) != 0 && (status & 0xF) != 0;
}

int PanelServiceOperations::SetAllBrightness(uint8_t code1, uint8_t code2, uint8_t code3)
{
    // Declared before the lock guard, so the flag clears only after the lock is released.
    BusyScope busy(m_core.BusyFlag());
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    const std::array<uint8_t, 3> codes{code1, code2, code3};
    m_tables.SaveSenderBrightness(codes, true, 0);
    if (m_state.runMode == 1 && m_state.driverLoaded) {
        ForEachBox(m_core.LogicScreenGroups(), -1, [&](int, LogicScreenRecord&, LogicScreenBoxRecord& box) {
            box.storedCardData.brightness = codes;
        });
    }
    uint32_t status = 0;
    m_core.Writer().SendPortBroadcastCommand(0, status);
    m_core.Writer().SendPortBroadcastCommand(1, status);
    // The same start-up word as a single card's brightness change writes: the codes
    // are first to third in the pipe's order, the word holds them third first.
    const std::array<uint8_t, 4> word = ReceiverValueUpdates::BrightnessWord(codes);
    int result = 1;
    for (int port = 0; port < 2; ++port) {
        if (!m_core.Writer().WriteRQXResigerLUMVal(port, kAllCards, code1, code2, code3)) {
            result = 0;
            continue;
        }
        // The result never returns to 1, so a failed register write on port 0 also keeps port 1
        // out of flash.
        if (result == 1 && m_state.autoSaveStartSettingData)
            m_values.StoreInCardFlash(port, kAllCards, ReceiverValueUpdates::kBrightnessSdram,
                                      ReceiverValueUpdates::kBrightnessSector, word);
    }
    m_state.SaveDeviceData();
    // Comes after the box update, so the tables are built from the records as changed above.
    m_core.Tables().BuildReceiverBrightnessTables(m_core.LogicScreenGroups());
    return result;
}

int PanelServiceOperations::SetAllDisconnectLineValue(uint8_t value)
{
    BusyScope busy(m_core.BusyFlag());
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    // The link thread publishes the mode with the screen summary under this lock.
    m_state.breakLineMode = value;
    if (m_state.runMode == 1 && m_state.driverLoaded) {
        // value9 of the stored card data is the box's disconnect-line mode.
        ForEachBox(m_core.LogicScreenGroups(), -1, [&](int, LogicScreenRecord&, LogicScreenBoxRecord& box) {
            box.storedCardData.value9 = value;
        });
    }
    uint32_t status = 0;
    m_core.Writer().SendPortBroadcastCommand(0, status);
    m_core.Writer().SendPortBroadcastCommand(1, status);
    const std::array<uint8_t, 2> registerTiming = m_values.RegisterTimingBytes();
    const std::array<uint8_t, 2> timing = m_values.LineTimingBytes();
    int result = 1;
    for (int port = 0; port < 2; ++port) {
        if (!m_core.Writer().WriteRQXResigerDisconnectLineVal(port, kAllCards, registerTiming, value)) {
            result = 0;
            continue;
        }
        // Decided per port here: port 1 is stored even when port 0 failed. The value goes into the
        // fourth byte, behind the two line timing bytes and a zero.
        if (m_state.autoSaveStartSettingData)
            m_values.StoreInCardFlash(port, kAllCards, ReceiverValueUpdates::kDisconnectSdram,
                                      ReceiverValueUpdates::kDisconnectSector, {timing[0], timing[1], 0, value});
    }
    m_state.SaveDeviceData();
    m_state.breakLineMode = value;
    return result;
}

std::array<uint16_t, 2> PanelServiceOperations::CountReceiverCards()
{
    BusyScope busy(m_core.BusyFlag());
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    std::array<uint16_t, 2> counts{};
    // Cleared first, so an unreachable port shows no probes and no cards.
    m_probed = {};
    for (int port = 0; port < 2; ++port) {
        if (!PortReachable(port))
            continue;
        // The budget is per port and an answer does not refill it. With cards at 0 to 4 and
        // silence after them, indexes 5, 6 and 7 use it up: 8 probes, 5 cards.
        int budget = kFailureBudget;
        for (int index = 0; index <= kLastIndex && budget > 0; ++index) {
            ++m_probed[static_cast<size_t>(port)];
            ReceiverCardInfo info;
            uint32_t status = 0;
            const bool read = m_core.ReadReceiverCardInfo(info, port, index, status);
            if (read && info.valid) {
                ++counts[static_cast<size_t>(port)];
            } else if ((status & 0x1) != 0 || (status & kTransferUsbFailed) != 0) {
                --budget;  // nobody answered at this index
            } else {
                ++counts[static_cast<size_t>(port)];  // a card answered, however badly
            }
        }
    }
    return counts;
}

bool PanelServiceOperations::WaitDeviceIdle()
{
    // Raised before the wait and lowered once the lock is held, when a transaction on another
    // thread has ended. The lock is recursive, so a thread that already holds it passes at once.
    m_state.gridUpdatePaused = true;
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    m_state.gridUpdatePaused = false;
    return true;
}
