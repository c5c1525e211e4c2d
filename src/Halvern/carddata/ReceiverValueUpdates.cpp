/*
 * Each selected card takes its register write first and then, when autoSaveStartSettingData is
 * set, a four-byte word that goes into SDRAM and from there into flash. Results gather in one flag
 * instead of ending the loop, so one failing card does not keep the later ones from being tried.
 * UpdateBrightness then saves the tables and device data whatever the flag says, while
 * UpdatePointVerifyEnable changes the stored card data without calling SaveDeviceData.
 */
#include "Halvern/carddata/ReceiverValueUpdates.h"

#include "Halvern/detect/BoxWalk.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/startup/SenderScreenTableSync.h"
#include "common/SupportHelpers.h"

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};
constexpr uint32_t kStoreMode = 10;

}  // namespace

bool ReceiverValueUpdates::StoreInCardFlash(int port, int index, uint32_t address, uint32_t sector,
                                            const std::array<uint8_t, 4>& value)
{
    ReceiverRegisterWriter& writer = m_core.Writer();
    if (!writer.EnableSDRAMWritePretect(port, index, true)) {
        WriteTraceA(kTrace, "failed to EnableSDRAMWritePretect %s", __FILE__);
        return false;
    }
    // The mirror step copies what the SDRAM holds, so it must come second and is skipped when the
    // SDRAM write failed.
    bool ok = writer.CWriteRQXSDRAMData(port, index, address, value) &&
              writer.WritedRQXResigerMirrorInfo(port, index, sector, 1, kStoreMode);
    // Runs after a failed write too; failing to restore the protection makes the whole result
    // false.
    if (!writer.EnableSDRAMWritePretect(port, index, false))
        ok = false;
    return ok;
}

std::array<uint8_t, 2> ReceiverValueUpdates::RegisterTimingBytes() const
{
    return {static_cast<uint8_t>(m_state.lineTiming & 0xFF), static_cast<uint8_t>(m_state.lineTiming >> 8)};
}

// With lineTiming 0x1234 this gives 0xB4, 0x12, where RegisterTimingBytes gives 0x34, 0x12.
std::array<uint8_t, 2> ReceiverValueUpdates::LineTimingBytes() const
{
    return {static_cast<uint8_t>((m_state.lineTiming & 0xFF) | 0x80), static_cast<uint8_t>(m_state.lineTiming >> 8)};
}

bool ReceiverValueUpdates::WriteBrightness(int port, int index, const std::array<uint8_t, 3>& codes)
{
    if (!m_core.Writer().WriteRQXResigerLUMVal(port, index, codes[0], codes[1], codes[2])) {
        WriteTraceA(kTrace, "failed");
        return false;
    }
    if (!m_state.autoSaveStartSettingData)
        return true;
    // The register takes the codes first to third, the flash word reversed: codes 10, 20, 30 are
    // stored as 0x80, 30, 20, 10.
    return StoreInCardFlash(port, index, kBrightnessSdram, kBrightnessSector, BrightnessWord(codes));
}

bool ReceiverValueUpdates::UpdateBrightness(const BrightnessTask& task)
{
    bool ok = true;
    const int scope = m_state.gridScope;
    if (m_state.runMode != 1 && task.selection.allCards) {
        // Without a driver file there are no boxes: every card of the port at once.
        for (int port = 0; port < 2; ++port) {
            // WriteBrightness stands left of the && so that port 1 is still written after port 0
            // failed.
            if (scope == -1 || scope == port)
                ok = WriteBrightness(port, kAllCards, task.codes) && ok;
        }
    } else {
        ForEachBox(m_core.LogicScreenGroups(), scope, [&](int port, LogicScreenRecord&, LogicScreenBoxRecord& box) {
            if (!task.selection.Contains(port, box.receiverIndex))
                return;
            ok = WriteBrightness(port, box.receiverIndex, task.codes) && ok;
            box.storedCardData.brightness = task.codes;
        });
    }
    m_tables.SaveSenderBrightness(task.codes, scope == -1, scope == -1 ? 0 : scope);
    m_state.SaveDeviceData();
    m_core.Tables().BuildReceiverBrightnessTables(m_core.LogicScreenGroups());
    return ok;
}

bool ReceiverValueUpdates::UpdatePointVerifyEnable(const PointVerifyTask& task)
{
    bool ok = true;
    const std::array<uint8_t, 2> registerTiming = RegisterTimingBytes();
    const std::array<uint8_t, 2> timing = LineTimingBytes();
    // Passes -1 and not gridScope, so the selection alone decides which cards change.
    ForEachBox(m_core.LogicScreenGroups(), -1, [&](int port, LogicScreenRecord&, LogicScreenBoxRecord& box) {
        if (!task.selection.Contains(port, box.receiverIndex))
            return;
        box.storedCardData.pointCorrection = task.value;
        // The return leaves only the lambda: this card's flash step is skipped and the walk goes
        // on.
        if (!m_core.Writer().WriteRQXResigerDisconnectLineVal(port, box.receiverIndex, registerTiming, task.value)) {
            ok = false;
            return;
        }
        if (m_state.autoSaveStartSettingData)
            ok = StoreInCardFlash(port, box.receiverIndex, kDisconnectSdram, kDisconnectSector,
                                  {timing[0], timing[1], 0, task.value}) &&
                 ok;
    });
    return ok;
}
