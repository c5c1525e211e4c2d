/*
 * Takes a snapshot of the status words under the device lock and lays the pending state over each
 * block whose changed mark is set. The memory data itself is only read.
 */
#include "Halvern/startup/SenderFlashStatus.h"

#include "Halvern/link/MCBLinkCore.h"

int SenderFlashStatus::GetSenderFlashStatus(MCBLinkCore& core, SenderFlashStatusRecord& record)
{
    if (core.DeviceType() != 2 && core.DeviceType() != 3)
        return 0;
    std::lock_guard<std::recursive_mutex> lock(core.DeviceLock());
    const SenderMemoryData& data = core.MemoryData();
    // Ties the word count to the 17-element states array, which the copy below would overrun if
    // the count grew.
    static_assert(SenderMemoryData::kStatusWords == 17);
    std::copy(data.usFlashStatus.begin(), data.usFlashStatus.end(), record.states.begin());
    const auto& table = SenderMemoryData::BlockTable();
    for (int block = 0; block < SenderMemoryData::kBlockCount; ++block)
        if (table[static_cast<size_t>(block)].hasChangedFlag && data.changed[static_cast<size_t>(block)] != 0)
            record.states[static_cast<size_t>(block)] = SenderFlashStatusRecord::kRewritePending;
    return 1;
}
