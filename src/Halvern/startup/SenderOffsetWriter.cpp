/*
 * Brings the display offsets held by the sending card in line with the dialog state. Both paths
 * read the card's current block first and give up with 0 if that fails, then write only what
 * differs. Types 1 to 3 also compare a kept copy that stands for flash, in the startup image for
 * type 1 and in memory block 0 for types 2 and 3. Every other type takes the type 0 path, which
 * uses the opposite byte order and compares single fields. The result is 1 when nothing was left
 * to do or each needed step succeeded.
 */
#include "Halvern/startup/SenderOffsetWriter.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/startup/SenderFlashCopy.h"
#include "Halvern/startup/SenderScreenTables.h"
#include "common/SupportHelpers.h"

#include <algorithm>
#include <cstring>

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};

}  // namespace

// Six words, high byte first, with Y before X for each port: a row offset of 300 (0x012C) is
// stored as 01 2C. The order must match the card's, because the block is compared byte for byte
// with its answer.
SenderOffsetWriter::Block SenderOffsetWriter::SenderOffsetBlock(uint16_t frameMode) const
{
    const ControlDialogState& s = m_core.DialogState();
    Block block{};
    const uint16_t fields[6] = {frameMode,
                                static_cast<uint16_t>(s.offsetRow),
                                static_cast<uint16_t>(s.offsetP0Y),
                                static_cast<uint16_t>(s.offsetP0X),
                                static_cast<uint16_t>(s.offsetP1Y),
                                static_cast<uint16_t>(s.offsetP1X)};
    for (size_t i = 0; i < 6; ++i)
        halvern::PutBe16(block.data() + 2 * i, fields[i]);
    return block;
}

SenderOffsetWriter::Block SenderOffsetWriter::Type0OffsetBlock() const
{
    const ControlDialogState& s = m_core.DialogState();
    Block block{};
    // Low byte first here, so 300 is stored as 2C 01. The row offset stands twice, and port 0's
    // pair fills the last two words as well.
    const int16_t fields[6] = {s.offsetRow, s.offsetRow, s.offsetP0Y, s.offsetP0X, s.offsetP0Y, s.offsetP0X};
    for (size_t i = 0; i < 6; ++i)
        halvern::PutLe16(block.data() + 2 * i, static_cast<uint16_t>(fields[i]));
    return block;
}

// The port 0 values come from the caller because type 0 shows what the card holds, while the other
// types show the dialog state. Without a callback nothing happens.
void SenderOffsetWriter::ShowOffsets(int16_t p0x, int16_t p0y) const
{
    const ControlDialogState& s = m_core.DialogState();
    if (m_state.showOffsets)
        m_state.showOffsets(s.offsetRow, p0x, p0y, s.offsetP1X, s.offsetP1Y);
}

int SenderOffsetWriter::WriteControlRegisterCMD(bool force)
{
    const int type = m_core.DeviceType();
    if (type == 1 || type == 2 || type == 3)
        return WriteGenerations1To3();
    return WriteType0(force);
}

int SenderOffsetWriter::WriteGenerations1To3()
{
    const int type = m_core.DeviceType();
    uint8_t answer[14 + 2] = {};
    if (!m_core.Transport().read_order(kOffsetAddress, answer, 14))
        return 0;
    const uint8_t* held = answer + 2;

    SenderMemoryData& memory = m_core.MemoryData();
    // Points into the live startup image or mirror, so the memcpy calls below change the kept copy
    // itself.
    uint8_t* kept = type == 1 ? m_state.startupImage.data() + kKeptCopyOffset : memory.blocks[0].data() + kKeptCopyOffset;
    // Type 3 keeps the frame mode the card was started with.
    const uint16_t frameMode = type == 3 ? halvern::GetBe16(kept) : m_core.DialogState().frameMode;
    const Block wanted = SenderOffsetBlock(frameMode);
    const ControlDialogState& s = m_core.DialogState();
    ShowOffsets(s.offsetP0X, s.offsetP0Y);

    const bool cardCurrent = std::memcmp(held, wanted.data(), kBlockSize) == 0;
    const bool keptCurrent = std::memcmp(kept, wanted.data(), kBlockSize) == 0;
    // The kept copy stands for the flash copy: while it differs the flash still
    // holds old offsets, so a card that is up to date is not the end of it.
    if (cardCurrent && keptCurrent && !(type != 1 && memory.changed[0] != 0))
        return 1;

    int result = 1;
    if (!keptCurrent) {
        if (type == 1) {
            // The new area is put together in a local buffer, and the kept copy follows only after
            // flash was written. After a failure the two still differ, so the next call tries the
            // flash again.
            std::array<uint8_t, kKeptAreaSize> area{};
            std::memcpy(area.data(), kept, kKeptAreaSize);
            std::memcpy(area.data(), wanted.data(), kBlockSize);
            const SenderScreenTables::Table flash = SenderScreenTables::CheckedBlock(area.data(), area.size());
            SenderFlashCopy copy(m_core.Sender());
            const FlashCopyResult written = copy.Rewrite(kFlashSectorType1, flash.data(), flash.size(), true);
            if (written == FlashCopyResult::Written) {
                std::memcpy(kept, wanted.data(), kBlockSize);
            } else {
                WriteTraceA(kTrace, written == FlashCopyResult::EraseFailed ? "erase flash offset failed"
                                                                            : "write flash offset failed");
                result = 0;
            }
        } else {
            // For types 2 and 3 the mirror changes before flash does. The check value must be
            // recomputed with it, and the changed flag records that flash is still behind, which
            // keeps a later call from returning early.
            std::memcpy(kept, wanted.data(), kBlockSize);
            memory.RecomputeCheckValue(0);
            memory.changed[0] = 1;
            memory.usFlashStatus[0] = kFlashNotCompared;
        }
    }
    // Runs even when the flash step above failed, so the card shows the new offsets at once;
    // result keeps the earlier failure.
    if (!m_core.Transport().write_data(kOffsetAddress, wanted.data(), static_cast<uint16_t>(kBlockSize))) {
        WriteTraceA(kTrace, "write offsets to 0x%X failed", kOffsetAddress);
        result = 0;
    }
    if (type == 2 || type == 3) {
        m_state.SaveDeviceData();
        // The flag may also have been set before this call, so a pending block is written here
        // even if the kept copy was already current.
        if (memory.changed[0] != 0 && !m_core.FlashSync().WriteParameterBlock())
            result = 0;
    }
    return result;
}

int SenderOffsetWriter::WriteType0(bool force)
{
    uint8_t answer[14 + 2] = {};
    if (!m_core.Transport().read_order(kOffsetAddressType0, answer, 14))
        return 0;
    const uint8_t* held = answer + 2;
    // The card's words are row at 2, Y at 4 and X at 6. The words at 0, 8 and 10 take no part in
    // the comparison.
    const int16_t cardP0X = static_cast<int16_t>(halvern::GetLe16(held + 6));
    const int16_t cardP0Y = static_cast<int16_t>(halvern::GetLe16(held + 4));
    const int16_t cardRow = static_cast<int16_t>(halvern::GetLe16(held + 2));
    ShowOffsets(cardP0X, cardP0Y);

    const ControlDialogState& s = m_core.DialogState();
    // In run mode 0 an unforced call ends after showing the card's offsets and writes nothing.
    if (m_state.runMode == 0 && !force)
        return 1;
    if (cardP0X == s.offsetP0X && cardP0Y == s.offsetP0Y && cardRow == s.offsetRow)
        return 1;

    m_state.SaveDeviceData();
    const Block block = Type0OffsetBlock();
    if (!m_core.Transport().write_data(kOffsetAddressType0, block.data(), static_cast<uint16_t>(kBlockSize)))
        return 0;
    // A forced write is also read back; the comparison covers the first 4 bytes, which are the two
    // row words.
    if (force) {
        uint8_t again[14 + 2] = {};
        if (!m_core.Transport().read_order(kOffsetAddressType0, again, 14) || std::memcmp(again + 2, block.data(), 4) != 0)
            return 0;
    }
    if (m_core.AnswerByteOrder() != 0) {
        SenderFlashCopy copy(m_core.Sender());
        // The byte address is derived from the sector, so both arguments name the same place.
        // Results other than the two failures tested below count as success.
        const FlashCopyResult flash = copy.SyncAt(kFlashSectorType0, kFlashSectorType0 * 0x1000, block.data(), block.size());
        if (flash == FlashCopyResult::EraseFailed || flash == FlashCopyResult::WriteFailed) {
            WriteTraceA(kTrace, "WriteFlash 0x4000 failed");
            return 0;
        }
    }
    return 1;
}
