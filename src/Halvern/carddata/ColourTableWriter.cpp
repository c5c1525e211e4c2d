#include "Halvern/carddata/ColourTableWriter.h"

#include "Halvern/detect/ReceiverPortWalk.h"
#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/link/StoppingScope.h"
#include "common/SupportHelpers.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

constexpr TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_INFO};
constexpr size_t kBlockSize = 4096;
constexpr size_t kUpperHalf = 0x800;
constexpr size_t kSramPiece = 512;
constexpr size_t kFlashPiece = 256;

}  // namespace

ColourTableWriter::Result ColourTableWriter::WriteColorGammaTables(const std::array<uint8_t, kConfigSize>& config)
{
    if (m_core.DeviceType() != 3)
        return Result::NotApplicable;
    StoppingScope stopping(m_core.BusyFlag());
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    SenderMemoryData& memory = m_core.MemoryData();
    std::vector<uint8_t>& block = memory.blocks[0];
    if (block.size() < kBlockSize)
        block.resize(kBlockSize, 0);
    const uint8_t* p = config.data() + 1536;
    const uint8_t words[12] = {p[3], p[2], p[1], p[0], 0, 0, p[5], p[4], 0, p[8], p[7], p[6]};
    std::copy(std::begin(words), std::end(words), block.begin() + 0x80C);

    std::vector<uint8_t> work(block.begin(), block.begin() + kBlockSize);
    std::copy(config.begin(), config.begin() + 512, work.begin() + 0xA00);
    std::copy(config.begin() + 512, config.begin() + 1536, work.begin() + 0xC00);
    for (size_t at = kUpperHalf; at < kBlockSize; at += kSramPiece) {
        if (!m_core.Transport().write_data(kAvSramAddress + static_cast<uint32_t>(at - kUpperHalf), work.data() + at,
                                           kSramPiece)) {
            WriteTraceA(kTrace, "[M] failed to write_data dwAV_SRAM data");
            return Result::Failed;
        }
    }
    std::copy(work.begin(), work.end(), block.begin());
    memory.RecomputeCheckValue(0);

    // The controller's copy now holds the new tables. Should the flash write break
    // off (the card lost between the erase and the last piece), the block stays
    // marked as changed, so that the flash synchronisation of the next detection
    // cycle writes the sector whole once the card answers again.
    SenderCardTransactions& sender = m_core.Sender();
    memory.changed[0] = 1;
    if (!sender.SendSenderControlCode(kAvFlashSector)) {
        WriteTraceA(kTrace, "[E] failed to init erase flash data");
        return Result::Failed;
    }
    for (size_t at = 0; at < kBlockSize; at += kFlashPiece) {
        if (!sender.WriteSenderData(work.data() + at, kFlashPiece,
                                    kAvFlashSector * 0x1000 + static_cast<uint32_t>(at))) {
            WriteTraceA(kTrace, "[W] failed to init write flash data");
            return Result::Failed;
        }
    }
    memory.changed[0] = 0;
    return Result::Written;
}

int ColourTableWriter::SaveStartupGammaAndBrightness()
{
    StoppingScope stopping(m_core.BusyFlag());
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    ReceiverRegisterWriter& writer = m_core.Writer();
    int saved = 0;
    auto& groups = m_core.LogicScreenGroups();
    for (size_t g = 0; g < groups.size(); ++g) {
        const int port = g == 0 ? 0 : 1;
        // The cards are addressed one by one, so they need their indexes.
        uint32_t status = 0;
        if (groups[g].screens.empty() || !writer.SendPortBroadcastCommand(port, status))
            continue;
        for (const auto& screen : groups[g].screens) {
            // Every card gets the codes of its own box: one screen's values written to
            // all cards of the port would overwrite the other screens' cards.
            for (LogicScreenBoxRecord& box : screen->boxes) {
                const int index = box.receiverIndex;
                const ReceiverParameterBlock& entry = box.storedCardData;
                if (!writer.EnableSDRAMWritePretect(port, index, true))
                    continue;
                bool ok = true;
                if (!writer.CWriteRQXSDRAMData(port, index, 0x220000,
                                               {0x80, entry.gamma[2], entry.gamma[1], entry.gamma[0]})) {
                    WriteTraceA(kTrace, "failed to CWriteRQXSDRAMData 0x220000");
                    ok = false;
                }
                if (!writer.CWriteRQXSDRAMData(port, index, 0x222000,
                                               {0x80, entry.brightness[2], entry.brightness[1], entry.brightness[0]})) {
                    WriteTraceA(kTrace, "failed to CWriteRQXSDRAMData 0x222000");
                    ok = false;
                }
                if (writer.WritedRQXResigerMirrorInfo(port, index, kStartupFirstSector, kStartupSectors, 0x0A))
                    ok = writer.WriteRQXResigerStartupSettingDataStatus(port, index, 4) && ok;
                else
                    ok = false;
                // The protection comes back also when the mirror step failed.
                if (!writer.EnableSDRAMWritePretect(port, index, false)) {
                    WriteTraceA(kTrace, "failed to EnableSDRAMWritePretect FALSE");
                    ok = false;
                }
                saved += ok ? 1 : 0;
            }
        }
    }
    return saved;
}
