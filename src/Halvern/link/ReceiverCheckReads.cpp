/*
 * Compares words held by a receiving card with expected values, and reads single match results.
 * All reads go through the core's Reader(), which takes no lock, so the caller must hold
 * DeviceLock().
 */
#include "Halvern/link/ReceiverCheckReads.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/MCBLinkCore.h"
#include "platform/LedCardFirmware.h"

namespace ReceiverCheckReads {

Compare CompareWords(MCBLinkCore& core, int port, int index, uint32_t address, const std::vector<uint32_t>& expected,
                     uint32_t& status)
{
    // With nothing to compare, the card is not contacted and status stays as it was.
    if (expected.empty())
        return Compare::Equal;
    std::vector<uint8_t> bytes(expected.size() * 4);
    // Failed means the data could not be read, which says nothing about equality; Different is
    // returned only after a complete read.
    if (!core.Reader().ReadReceiverData(status, port, index, address, bytes.data(), bytes.size()))
        return Compare::Failed;
    for (size_t k = 0; k < expected.size(); ++k) {
        if (halvern::GetBe32(bytes.data() + 4 * k) != expected[k])
            return Compare::Different;
    }
    return Compare::Equal;
}

Compare CompareTemplateCrcs(MCBLinkCore& core, int port, int index, const std::vector<uint32_t>& expected,
                            uint32_t& status)
{
    return CompareWords(core, port, index, ledcard::kAnswerTemplateCrc, expected, status);
}

Compare CompareVerifyBlock(MCBLinkCore& core, int port, int index, const std::vector<uint32_t>& expected,
                           uint32_t& status)
{
    return CompareWords(core, port, index, ledcard::kAnswerVerifyBlock, expected, status);
}

int ReadTemplateMatch(MCBLinkCore& core, int port, int index, int number)
{
    uint8_t bytes[4] = {};
    uint32_t status = 0;
    // Each result is one 4-byte word, so number 3 is read 12 bytes after the first.
    const uint32_t address = ledcard::kAnswerTemplateMatch + 4 * static_cast<uint32_t>(number);
    if (!core.Reader().ReadReceiverBlockWithRetry(status, port, index, address, 4, bytes))
        return -1;
    // Only the exact value 1 counts as a match; -1 is kept for a failed read, whose status is
    // dropped.
    return halvern::GetBe32(bytes) == 1 ? 1 : 0;
}

}  // namespace ReceiverCheckReads
