/*
 * Brings five groups of box-design data in the card's flash in line with the design list, in a
 * fixed order with the directories last. WriteSenderMemoryBlocks lays out the sectors and hands
 * each area to SyncArea, which reads back a part, compares checksums and only on a difference
 * erases and rewrites the area in pieces. The status word of each group lives in the shared sender
 * memory data and lets a later call skip groups 1 to 3 once they are done. The busy flag is looked
 * at between groups, not within one.
 */
#include "Halvern/startup/SenderDesignAreaWriter.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkChecksums.h"
#include "Halvern/link/SenderCardTransactions.h"
#include "Halvern/startup/SenderMemoryData.h"
#include "common/SupportHelpers.h"
#include "platform/LedCardFirmware.h"

#include <algorithm>

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};
constexpr uint32_t kPiece = 256;
constexpr uint32_t kSector = ledcard::kFlashSectorSize;
constexpr uint16_t kPictureSectors = 128;
constexpr size_t kMaxPictureDesigns = 2;
constexpr size_t kMaxDataDesigns = 2;

}  // namespace

SenderDesignAreaWriter::SenderDesignAreaWriter(SenderMemoryData& data, SenderCardTransactions& sender,
                                               const std::atomic<bool>& busyFlag)
    : m_data(data), m_sender(sender), m_busy(busyFlag)
{
}

// Groups count from 1: group 1 uses status word 12 and group 5 word 16.
uint16_t& SenderDesignAreaWriter::State(int group)
{
    return m_data.usFlashStatus[static_cast<size_t>(kGroupStateBase + group - 1)];
}

// Examples: 8192 data bytes need 3 sectors, 8193 need 4, and an empty buffer still needs 1 for the
// local table.
uint32_t SenderDesignAreaWriter::DataSectors(size_t dataLength)
{
    // The local table follows the data buffer directly, so the area is the data
    // length plus 4096 bytes, rounded up to whole sectors.
    return static_cast<uint32_t>((dataLength + BoxDesignRecord::kLocalTableSize + kSector - 1) / kSector);
}

// Rounds down before adding one, so 8193 bytes give 3 here but 4 in DataSectors; start sectors are
// advanced by DataSectors, not by this count.
uint16_t SenderDesignAreaWriter::DirectorySectorCount(size_t dataLength)
{
    return static_cast<uint16_t>(dataLength / kSector + 1);
}

std::array<uint8_t, 4096> SenderDesignAreaWriter::BuildDesignDirectory(const std::list<BoxDesignRecord>& designs)
{
    std::array<uint8_t, 4096> directory{};
    directory[3] = static_cast<uint8_t>(designs.size());
    uint32_t sector = kFirstDataSector;
    size_t at = 4;
    for (const BoxDesignRecord& design : designs) {
        if (at + 4 > directory.size())
            break;
        // An entry is a sector count, high byte first, then a start sector, low byte first. Two
        // designs of 8192 data bytes give 00 03 01 01 and 00 03 04 01, since the second starts at
        // 0x101 + 3 = 0x104.
        halvern::PutBe16(&directory[at], DirectorySectorCount(design.dataBuffer.size()));
        halvern::PutLe16(&directory[at + 2], static_cast<uint16_t>(sector));
        sector += DataSectors(design.dataBuffer.size());
        at += 4;
    }
    return directory;
}

std::array<uint8_t, 4096> SenderDesignAreaWriter::BuildPictureDirectory(const std::list<BoxDesignRecord>& designs)
{
    std::array<uint8_t, 4096> directory{};
    const size_t count = std::min(designs.size(), kMaxPictureDesigns);
    directory[3] = static_cast<uint8_t>(count);
    for (size_t n = 0; n < count; ++n) {
        halvern::PutLe16(&directory[4 + 4 * n], kPictureSectors);
        // The start sectors lie a fixed 128 apart: 0x301 for the first design, 0x381 for the
        // second.
        halvern::PutLe16(&directory[6 + 4 * n], static_cast<uint16_t>(kFirstPictureSector + kPictureSectors * n));
    }
    return directory;
}

bool SenderDesignAreaWriter::ReadFlash(uint32_t address, size_t length, std::vector<uint8_t>& out)
{
    out.assign(length, 0);
    for (size_t done = 0; done < length; done += kPiece) {
        const uint16_t piece = static_cast<uint16_t>(std::min<size_t>(kPiece, length - done));
        if (!m_sender.ReadSenderData(out.data() + done, piece, address + static_cast<uint32_t>(done))) {
            WriteTraceA(kTrace, "[R] failed to init read flash data");
            return false;
        }
    }
    return true;
}

bool SenderDesignAreaWriter::WritePieces(uint32_t address, const std::vector<uint8_t>& image)
{
    for (size_t done = 0; done < image.size(); done += kPiece) {
        const uint16_t piece = static_cast<uint16_t>(std::min<size_t>(kPiece, image.size() - done));
        if (!m_sender.WriteSenderData(image.data() + done, piece, address + static_cast<uint32_t>(done))) {
            WriteTraceA(kTrace, "[W] failed to init write flash data");
            return false;
        }
    }
    return true;
}

// Only the compared bytes decide whether the area is rewritten, and they must stand in image at
// the matching offset, or the next comparison would differ again. The image must fit into the
// given sectors, as nothing beyond them is erased. The status word is left at the last step begun;
// the caller sets it to kFlashEqual once the whole group is through.
SenderDesignAreaWriter::Outcome SenderDesignAreaWriter::SyncArea(int group, const uint8_t* compared,
                                                                 size_t comparedLength, uint32_t compareAddress,
                                                                 uint32_t firstSector, uint32_t sectors,
                                                                 const std::vector<uint8_t>& image)
{
    State(group) = kFlashReading;
    std::vector<uint8_t> flash;
    if (!ReadFlash(compareAddress, comparedLength, flash))
        return Outcome::Failed;
    if (Crc16CcittWide(flash.data(), flash.size()) == Crc16CcittWide(compared, comparedLength))
        return Outcome::Equal;
    State(group) = kFlashErasing;
    for (uint32_t s = 0; s < sectors; ++s) {
        if (!m_sender.SendSenderControlCode(firstSector + s)) {
            WriteTraceA(kTrace, "[E] failed to init erase flash data");
            return Outcome::Failed;
        }
    }
    State(group) = kFlashWriting;
    return WritePieces(firstSector * kSector, image) ? Outcome::Written : Outcome::Failed;
}

// Groups 1 to 3 are skipped when their word is already kFlashEqual, so after a failure or a busy
// stop the next call goes on with the first unfinished one. Within it, designs already written
// compare equal and are not erased again.
bool SenderDesignAreaWriter::WriteSenderMemoryBlocks(const std::list<BoxDesignRecord>& designs)
{
    if (m_busy)
        return false;
    const auto designDirectory = BuildDesignDirectory(designs);
    const auto pictureDirectory = BuildPictureDirectory(designs);

    // Group 1: the 8192-byte block of every design, two sectors each.
    if (State(1) != kFlashEqual) {
        uint32_t n = 0;
        for (const BoxDesignRecord& design : designs) {
            // 0xE0000 >> 12 is sector 0xE0, so the second design starts at sector 0xE2, address
            // 0xE2000.
            const uint32_t sector = (kBlockArea >> 12) + 2 * n;
            if (SyncArea(1, design.designBlock.data(), design.designBlock.size(), sector * kSector, sector, 2,
                         design.designBlock) == Outcome::Failed)
                return false;
            ++n;
        }
        State(1) = kFlashEqual;
    }
    if (m_busy)
        return false;
    // Group 2: data buffer and local table of designs 0 and 1.
    if (State(2) != kFlashEqual) {
        uint32_t sector = kFirstDataSector;
        size_t n = 0;
        for (const BoxDesignRecord& design : designs) {
            if (n++ >= kMaxDataDesigns)
                break;
            const size_t length = design.dataBuffer.size();
            std::vector<uint8_t> image(design.dataBuffer);
            image.insert(image.end(), design.localDataTable.begin(), design.localDataTable.end());
            // The local table is the compared part. With 8192 data bytes the first one is read at
            // 0x101000 + 0x2000 = 0x103000.
            if (SyncArea(2, design.localDataTable.data(), design.localDataTable.size(),
                         sector * kSector + static_cast<uint32_t>(length), sector, DataSectors(length),
                         image) == Outcome::Failed)
                return false;
            sector += DataSectors(length);
        }
        State(2) = kFlashEqual;
    }
    if (m_busy)
        return false;
    // Group 3: the picture table of every design; its last 4096 bytes are compared.
    if (State(3) != kFlashEqual) {
        uint32_t sector = kFirstPictureSector;
        for (const BoxDesignRecord& design : designs) {
            const std::vector<uint8_t> table = design.PictureTableBytes();
            // Such a table is skipped and takes up no sectors; the tail computed below would
            // otherwise wrap below zero.
            if (table.size() < BoxDesignRecord::kLocalTableSize)
                continue;
            const uint32_t sectors = static_cast<uint32_t>((table.size() + kSector - 1) / kSector);
            const size_t tail = table.size() - BoxDesignRecord::kLocalTableSize;
            if (SyncArea(3, table.data() + tail, BoxDesignRecord::kLocalTableSize,
                         sector * kSector + static_cast<uint32_t>(tail), sector, sectors, table) == Outcome::Failed)
                return false;
            sector += sectors;
        }
        State(3) = kFlashEqual;
    }
    // Groups 4 and 5: the two directories.
    const std::pair<uint32_t, const std::array<uint8_t, 4096>*> directories[2] = {
        {kDesignDirectorySector, &designDirectory}, {kPictureDirectorySector, &pictureDirectory}};
    // Reached only with groups 1 to 3 equal, so a failure there keeps the directories from being
    // written. Their own words are not tested: both are compared with the flash on each call that
    // gets here.
    for (int i = 0; i < 2; ++i) {
        if (m_busy)
            return false;
        const auto& [sector, directory] = directories[i];
        const std::vector<uint8_t> image(directory->begin(), directory->end());
        if (SyncArea(4 + i, image.data(), image.size(), sector * kSector, sector, 1, image) == Outcome::Failed)
            return false;
        State(4 + i) = kFlashEqual;
    }
    // A busy flag raised during the last directory gives false although all five groups are equal.
    return !m_busy;
}
