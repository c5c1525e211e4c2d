/*
 * Rewrites one area of the flash, either after a comparison or at once; every path that writes
 * ends in RewriteAt, which does the erase and the chunked writes. Sync compares separate check
 * bytes, SyncAt the whole area. One sector is erased per call, so the area must end within that
 * sector.
 */
#include "Halvern/startup/SenderFlashCopy.h"

#include "Halvern/link/SenderCardTransactions.h"
#include "platform/LedCardFirmware.h"

#include <algorithm>
#include <cstring>
#include <vector>

FlashCopyResult SenderFlashCopy::Sync(uint32_t checkAddress, const uint8_t* expected, size_t checkLength,
                                      uint32_t sector, const uint8_t* data, size_t size, bool allChunks)
{
    std::vector<uint8_t> held(checkLength);
    if (!m_sender.ReadSenderData(held.data(), static_cast<uint16_t>(checkLength), checkAddress))
        return FlashCopyResult::ReadFailed;
    // Only these bytes decide, so they must change whenever the data does, as a checksum stored
    // with it would.
    if (std::memcmp(held.data(), expected, checkLength) == 0)
        return FlashCopyResult::Equal;
    return Rewrite(sector, data, size, allChunks);
}

FlashCopyResult SenderFlashCopy::SyncAt(uint32_t sector, uint32_t writeAddress, const uint8_t* data, size_t size)
{
    std::vector<uint8_t> held(size);
    if (!m_sender.ReadSenderData(held.data(), static_cast<uint16_t>(size), writeAddress))
        return FlashCopyResult::ReadFailed;
    if (std::memcmp(held.data(), data, size) == 0)
        return FlashCopyResult::Equal;
    return RewriteAt(sector, writeAddress, data, size);
}

FlashCopyResult SenderFlashCopy::Rewrite(uint32_t sector, const uint8_t* data, size_t size, bool allChunks)
{
    return RewriteAt(sector, sector * ledcard::kFlashSectorSize, data, size, allChunks);
}

FlashCopyResult SenderFlashCopy::RewriteAt(uint32_t sector, uint32_t address, const uint8_t* data, size_t size,
                                           bool allChunks)
{
    // The erase takes the whole sector, including bytes in front of address, which are not written
    // back.
    if (!m_sender.SendSenderControlCode(sector))
        return FlashCopyResult::EraseFailed;
    bool ok = true;
    for (size_t at = 0; at < size; at += kChunk) {
        const size_t piece = std::min(kChunk, size - at);
        if (!m_sender.WriteSenderData(data + at, static_cast<uint16_t>(piece), address + static_cast<uint32_t>(at))) {
            // The failure is remembered even if later chunks succeed, so the result is WriteFailed
            // either way.
            ok = false;
            if (!allChunks)
                break;
        }
    }
    return ok ? FlashCopyResult::Written : FlashCopyResult::WriteFailed;
}
