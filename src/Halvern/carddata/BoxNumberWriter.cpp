/*
 * Writes box numbers and the user gamma table to receiving cards. Both go the same way: switch the
 * card's SDRAM write protection for writing, write the SDRAM, have the card store the flash
 * sector, and switch the protection back. A device transaction spans each operation, so the box
 * records and the card stay in step.
 */
#include "Halvern/carddata/BoxNumberWriter.h"

#include "Halvern/carddata/BoxNumberBlock.h"
#include "Halvern/link/DeviceTransaction.h"
#include "Halvern/link/MCBLinkCore.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_INFO};
// Passed as the receiver index when a write is meant for all cards of a port.
constexpr int kAllCards = 255;

}  // namespace

uint16_t BoxNumberWriter::WriteBoxNumber(const std::wstring& number, const BoxNumberSelection& selection, int linkState)
{
    if (!selection.singleCell || linkState == 0 || selection.column != kBoxNumberColumn || selection.row < 1)
        return 1;
    // An item value of 0x00010003 means port 1, receiver 3; any port other than 0 counts as 1.
    const int port = static_cast<int>(selection.itemValue >> 16) != 0 ? 1 : 0;
    const uint16_t receiver = static_cast<uint16_t>(selection.itemValue & 0xFFFF);

    // The detection thread changes the records under the device lock while it links
    // the cards: the search holds it too.
    DeviceTransaction transaction(m_core);
    LogicScreenBoxRecord* target = nullptr;
    auto& groups = m_core.LogicScreenGroups();
    for (size_t g = 0; g < groups.size() && !target; ++g) {
        const int groupPort = g == 1 ? 1 : 0;
        for (auto& screen : groups[g].screens) {
            for (LogicScreenBoxRecord& box : screen->boxes) {
                // Boxes without a link are neither a target nor compared for a duplicate number.
                if (box.status.linkState != 1)
                    continue;
                // Tested before the target match, so writing a box's present number again also
                // gives 255. The search stops at the target; boxes after it are not compared.
                if (box.storedCardData.boxNumberText == number)
                    return 255;
                if (groupPort == port && box.receiverIndex == receiver) {
                    target = &box;
                    break;
                }
            }
            // Together with the loop condition above, this ends the search in all three loops.
            if (target)
                break;
        }
    }
    if (!target)
        return 2;

    ReceiverCardInfo info;
    uint32_t status = 0;
    // Nothing has been written up to here, so an unanswered or invalid read leaves the card as it
    // was.
    if (!m_core.ReadReceiverCardInfo(info, port, receiver, status) || !info.valid)
        return 3;
    if (info.raw[ledcard::kInfoNumberFlags] & ledcard::kNumberRefused)
        return 4;
    ReceiverRegisterWriter& writer = m_core.Writer();
    if (!writer.EnableSDRAMWritePretect(port, receiver, true))
        return 3;
    const auto block = BoxNumberBlock::Build(number);
    const bool written = writer.WriteRQXSDRAMData(port, receiver, BoxNumberBlock::kSdramAddress, block.data(), block.size());
    // Runs whether or not the write succeeded, and before the store; its own result does not
    // affect the outcome.
    writer.EnableSDRAMWritePretect(port, receiver, false);
    if (!written || !writer.WritedRQXResigerMirrorInfo(port, receiver, BoxNumberBlock::kFlashSector, 1, kStoreMode))
        return 3;
    // The card has stored the number by now; the record follows, and the verify image made from
    // the old number is dropped.
    target->storedCardData.boxNumberText = number;
    target->ForgetVerifyImage();
    if (m_forget)
        m_forget(*target);
    return 0;
}

int BoxNumberWriter::WriteUserGammaTable(const std::array<uint8_t, kUserGammaSize>& table, int linkState,
                                         int* failedPorts)
{
    int failed = 0;
    DeviceTransaction transaction(m_core);
    std::vector<int> ports;
    // With the link up, a port without logic screens is left out: if only group 0 has screens, the
    // list is port 0 alone.
    if (linkState == 1) {
        const auto& groups = m_core.LogicScreenGroups();
        for (size_t p = 0; p < groups.size() && p < 2; ++p)
            if (!groups[p].screens.empty())
                ports.push_back(static_cast<int>(p));
    } else {
        ports = {0, 1};
    }
    ReceiverRegisterWriter& writer = m_core.Writer();
    for (int port : ports) {
        if (!writer.EnableSDRAMWritePretect(port, kAllCards, true)) {
            ++failed;
            continue;
        }
        // The store is asked for only after a complete write, so the flash does not take over a
        // partly written table. A port counts as failed at most once.
        if (!writer.WriteRQXSDRAMData(port, kAllCards, kUserGammaAddress, table.data(), table.size())) {
            ++failed;
        } else if (!writer.WritedRQXResigerMirrorInfo(port, kAllCards, kUserGammaSector, 1, kStoreMode)) {
            WriteTraceA(kTrace, "WritedRQXResigerMirrorInfo failed");
            ++failed;
        }
        writer.EnableSDRAMWritePretect(port, kAllCards, false);
    }
    if (failedPorts)
        *failedPorts = failed;
    return 1;
}
