/*
 * Fills the shared SenderScreenTables object and compares its contents with the card's flash
 * copies through SenderFlashCopy. In run mode the tables are built from the screen records,
 * otherwise only the screen parameter is taken from the card's block. Brightness and gamma changes
 * go through SaveWord, which updates the block in memory, seals it and then syncs its flash copy.
 */
#include "Halvern/startup/SenderScreenTableSync.h"

#include "Halvern/link/LinkOperationState.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/startup/SenderFlashCopy.h"
#include "platform/LedCardFirmware.h"

#include <optional>

namespace {

constexpr uint32_t kCheckOffset = 0x3FC;  // the last word of a 1024-byte table
// Place of the check word in the 24-byte block in flash. It must agree with
// SenderScreenTables::kCheckWordOffset, since the two words are compared with each other.
constexpr uint32_t kBlockCheckOffset = 0x10;

uint32_t FlashAddress(uint32_t sector)
{
    return sector * ledcard::kFlashSectorSize;
}

}  // namespace

bool SenderScreenTableSync::BuildSenderScreenTables(bool writeNow)
{
    m_tables.Clear();
    const int type = m_core.DeviceType();
    SenderCardTransactions& sender = m_core.Sender();
    // The tables were cleared above, so the screen parameter stays 0 if the read fails or the
    // block is not accepted. Neither case counts as a failure here.
    if (m_state.runMode != 1) {
        std::array<uint8_t, SenderScreenTables::kBlockSize> block{};
        if (type == 2 || type == 3)
            return true;
        const uint32_t address = type == 1 ? FlashAddress(kBlockSectorType1) : FlashAddress(kBlockSector);
        if (sender.ReadSenderData(block.data(), static_cast<uint16_t>(block.size()), address))
            m_tables.TakeReadBack(block.data());
        return true;
    }
    // Stays empty without a fixed brightness, and the build then derives the brightness from the
    // boxes.
    std::optional<std::array<uint8_t, 3>> fixed;
    if (m_state.fixedBrightness)
        fixed = m_state.fixedBrightnessCodes;
    m_tables.Build(m_core.LogicScreenGroups(), m_core.BoxDesignList(), fixed);
    // The tables in memory are complete at this point. Only the comparison with the flash is left
    // out.
    if (!writeNow || m_core.AnswerByteOrder() == 0)
        return true;

    SenderFlashCopy copy(sender);
    bool ok = true;
    for (size_t port = 0; port < 2; ++port) {
        const SenderScreenTables::Table& table = m_tables.portTables[port];
        const FlashCopyResult result = copy.Sync(FlashAddress(kTableSector[port]) + kCheckOffset, table.data() + kCheckOffset,
                                                 4, kTableSector[port], table.data(), table.size());
        // A failure is remembered but does not end the loop, so the other port's table still gets
        // its turn.
        ok = ok && result != FlashCopyResult::EraseFailed && result != FlashCopyResult::WriteFailed;
    }
    // The call stands on the left so that it runs even when a table failed. The other way round,
    // && would skip the block.
    return SyncBlockCopy() && ok;
}

// Success covers every result except a failed erase or a failed write.
bool SenderScreenTableSync::SyncBlockCopy()
{
    SenderFlashCopy copy(m_core.Sender());
    FlashCopyResult result;
    if (m_core.DeviceType() == 1) {
        // The 1024-byte form: compare its last word (the CRC over bytes 0-1019).
        const SenderScreenTables::Table block =
            SenderScreenTables::CheckedBlock(m_tables.screenBlock.data(), m_tables.screenBlock.size());
        result = copy.Sync(FlashAddress(kBlockSectorType1) + kCheckOffset, block.data() + kCheckOffset, 4,
                           kBlockSectorType1, block.data(), block.size(), true);
    } else {
        // The check word stands in for the whole block in the comparison, so the block must be
        // sealed before this call.
        result = copy.Sync(FlashAddress(kBlockSector) + kBlockCheckOffset,
                           m_tables.screenBlock.data() + SenderScreenTables::kCheckWordOffset, 4, kBlockSector,
                           m_tables.screenBlock.data(), m_tables.screenBlock.size());
    }
    return result != FlashCopyResult::EraseFailed && result != FlashCopyResult::WriteFailed;
}

// Without bothPorts only the word of the given port changes, and a port other than 0 or 1 changes
// none.
bool SenderScreenTableSync::SaveWord(SenderScreenTables::Word port0Word, SenderScreenTables::Word port1Word,
                                     const std::array<uint8_t, 3>& codes, bool bothPorts, int port)
{
    if (bothPorts || port == 0)
        m_tables.SetWord(port0Word, codes);
    if (bothPorts || port == 1)
        m_tables.SetWord(port1Word, codes);
    // Must follow the word changes, because the check word covers them. It also comes before the
    // early return, so the block in memory is consistent for every device type.
    m_tables.Seal();
    const int type = m_core.DeviceType();
    if (m_core.AnswerByteOrder() == 0 || type == 2 || type == 3)
        return true;  // types 2 and 3 keep brightness and gamma in their receiver tables
    return SyncBlockCopy();
}

bool SenderScreenTableSync::SaveSenderBrightness(const std::array<uint8_t, 3>& codes, bool bothPorts, int port)
{
    return SaveWord(SenderScreenTables::Port0Brightness, SenderScreenTables::Port1Brightness, codes, bothPorts, port);
}

bool SenderScreenTableSync::SaveSenderGamma(const std::array<uint8_t, 3>& codes, bool bothPorts, int port)
{
    return SaveWord(SenderScreenTables::Port0Gamma, SenderScreenTables::Port1Gamma, codes, bothPorts, port);
}
