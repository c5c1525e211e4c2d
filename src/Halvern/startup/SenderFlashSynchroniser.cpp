/*
 * Keeps the card's flash blocks in line with their mirrors in the sender memory data, judging each
 * block by its stored check value. SyncMemoryDataBlocks runs InitialPass while bInitPending is
 * set, then ChangedFlagPass; both leave the handling of a single block to SyncFlashBlock. Status
 * words track the initial pass, changed marks the later rebuilds. The busy flag is polled between
 * blocks, not within one.
 */
#include "Halvern/startup/SenderFlashSynchroniser.h"

#include "Halvern/link/LinkChecksums.h"
#include "Halvern/link/SenderCardTransactions.h"
#include "Halvern/startup/SenderMemoryData.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};
constexpr uint32_t kChunk = SenderMemoryData::kChunkSize;

}  // namespace

SenderFlashSynchroniser::SenderFlashSynchroniser(SenderMemoryData& data, SenderCardTransactions& sender,
                                                 const std::atomic<bool>& busyFlag)
    : m_data(data), m_sender(sender), m_busy(busyFlag)
{
}

bool SenderFlashSynchroniser::ReadChunks(uint32_t address, uint32_t chunks, std::vector<uint8_t>& buffer)
{
    for (uint32_t j = 0; j < chunks; ++j) {
        if (!m_sender.ReadSenderData(buffer.data() + j * kChunk, kChunk, address + j * kChunk))
            return false;
    }
    return true;
}

// With track the status word follows the steps and on failure stays at the one that failed, so the
// initial pass tries the block again. Without track the caller's changed mark carries the retry.
// The check value must match the mirror on entry, since it is not recomputed here.
bool SenderFlashSynchroniser::SyncFlashBlock(int block, bool track)
{
    const FlashBlockInfo& info = SenderMemoryData::BlockTable()[static_cast<size_t>(block)];
    uint16_t& state = m_data.usFlashStatus[static_cast<size_t>(block)];
    const uint32_t address = info.sector * ledcard::kFlashSectorSize;
    if (track)
        state = kFlashReading;
    std::vector<uint8_t> buffer;
    std::vector<uint8_t> readBack;
    try {
        buffer.resize(static_cast<size_t>(info.chunks) * kChunk);
        readBack.resize(buffer.size());
    } catch (const std::bad_alloc&) {
        WriteTraceA(kTrace, "[M] failed to alloc data");
        return false;
    }
    if (!ReadChunks(address, info.chunks, buffer)) {
        WriteTraceA(kTrace, "[R] failed to init read flash data");
        return false;
    }
    if (Crc16CcittWide(buffer.data(), info.bytes) != m_data.checkValue[static_cast<size_t>(block)]) {
        if (track)
            state = kFlashErasing;
        // Flash only clears bits when programmed: every sector the block spans must
        // be erased, or its later sectors end up as old AND new data.
        const uint32_t sectors = (static_cast<uint32_t>(buffer.size()) + ledcard::kFlashSectorSize - 1) / ledcard::kFlashSectorSize;
        for (uint32_t s = 0; s < sectors; ++s) {
            if (!m_sender.SendSenderControlCode(info.sector + s)) {
                WriteTraceA(kTrace, "[E] failed to init erase flash data");
                return false;
            }
        }
        if (track)
            state = kFlashWriting;
        const std::vector<uint8_t>& mirror = m_data.blocks[static_cast<size_t>(block)];
        // Only the first info.bytes are replaced. The rest of the last chunk keeps what was read
        // before the erase and is written back with it.
        std::copy(mirror.begin(), mirror.begin() + info.bytes, buffer.begin());
        for (uint32_t j = 0; j < info.chunks; ++j) {
            if (!m_sender.WriteSenderData(buffer.data() + j * kChunk, kChunk, address + j * kChunk)) {
                WriteTraceA(kTrace, "[W] failed to init write flash data");
                return false;
            }
        }
        // Only what the card reads back counts as written.
        if (!ReadChunks(address, info.chunks, readBack)) {
            WriteTraceA(kTrace, "[R] failed to read back flash data");
            return false;
        }
        if (readBack != buffer) {
            WriteTraceA(kTrace, "[W] flash data read back differs from the written data");
            return false;
        }
    }
    if (track)
        state = kFlashEqual;
    return true;
}

// Leaves bInitPending and the changed mark as they are, so SyncMemoryDataBlocks still does its own
// passes.
void SenderFlashSynchroniser::SyncParameterBlock()
{
    if (m_data.bInitPending == 0 || m_data.usFlashStatus[0] == kFlashEqual)
        return;
    m_data.RecomputeCheckValue(0);
    SyncFlashBlock(0, true);
}

bool SenderFlashSynchroniser::InitialPass(const std::function<bool()>& writeSenderMemoryBlocks)
{
    // False when the routine must return at once (busy), true to go on with the changed-flag pass.
    if (m_data.usFlashStatus[0] != kFlashEqual) {
        m_data.RecomputeCheckValue(0);
        // A failed block returns true: the changed-flag pass still runs, and bInitPending stays
        // set so that the next call enters the initial pass again.
        if (!SyncFlashBlock(0, true))
            return true;
    }
    // Without the extended blocks only block 0 counts, so the initial work is done; this call also
    // ends here, without a changed-flag pass.
    if (m_data.bExtendedBlocks == 0) {
        m_data.bInitPending = 0;
        return false;
    }
    for (int k = 1; k < SenderMemoryData::kBlockCount; ++k) {
        if (Busy())
            return false;
        if (m_data.usFlashStatus[static_cast<size_t>(k)] == kFlashEqual)
            continue;
        if (!SyncFlashBlock(k, true))
            return true;
    }
    if (Busy())
        return false;
    // Without a callback, or when it returns false, bInitPending stays set and later calls come
    // back here, skipping blocks already equal.
    if (writeSenderMemoryBlocks && writeSenderMemoryBlocks())
        m_data.bInitPending = 0;
    return true;
}

void SenderFlashSynchroniser::ChangedFlagPass()
{
    if (m_data.changed[0] != 0) {
        // The flag is cleared only after the block reached the flash: a failed write
        // keeps it for the next cycle, as for every other block.
        m_data.RecomputeCheckValue(0);
        if (SyncFlashBlock(0, false))
            m_data.changed[0] = 0;
    }
    if (m_data.bExtendedBlocks == 0)
        return;
    for (int k : {1, 4, 5, 6, 7, 8, 9}) {
        if (Busy())
            return;
        if (m_data.changed[static_cast<size_t>(k)] != 0 && SyncFlashBlock(k, false))
            m_data.changed[static_cast<size_t>(k)] = 0;
    }
}

void SenderFlashSynchroniser::SyncMemoryDataBlocks(const std::function<bool()>& writeSenderMemoryBlocks)
{
    if (Busy())
        return;
    if (m_data.bInitPending != 0 && !InitialPass(writeSenderMemoryBlocks))
        return;
    ChangedFlagPass();
}

// Check value 0 is not recomputed, so a caller that altered the mirror must do that first and must
// have taken the status word off kFlashEqual, or nothing is written.
bool SenderFlashSynchroniser::WriteParameterBlock()
{
    if (m_data.usFlashStatus[0] == kFlashEqual)
        return true;
    if (!SyncFlashBlock(0, true))
        return false;
    m_data.changed[0] = 0;
    return true;
}

// The mark is not tested here. If the flash already holds the data, the check value spares the
// erase and the mark is cleared all the same.
bool SenderFlashSynchroniser::WriteChangedBlock(int block)
{
    if (!SyncFlashBlock(block, false))
        return false;
    m_data.changed[static_cast<size_t>(block)] = 0;
    return true;
}
