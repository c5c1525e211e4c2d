/*
 * Models a card as a register page, SDRAM and flash. Writes are sorted by address into registers
 * or SDRAM, and two registers act when written: one switches the SDRAM write protection, the other
 * copies sectors between SDRAM and flash. Reads are answered from computed check values, from the
 * registers or from SDRAM, so flash contents can be read over the link only after a load into
 * SDRAM. Check values are worked out on the first read that needs them and kept until a write
 * clears them.
 */
#include "common/usb/sim/SimulatedReceiverCard.h"

#include "common/usb/sim/CardCrc.h"
#include "common/usb/sim/CardFirmware.h"

#include <algorithm>

namespace sim {

using namespace fw;

namespace {

// The card's own value: with these low ten bits a mirror-information write loads
// the sectors from flash back into SDRAM.
constexpr uint32_t kCardMirrorLoadMode = 0x05;

}  // namespace

SimulatedReceiverCard::SimulatedReceiverCard(int index)
    : m_index(index), m_registers(kRegisterPageSize, 0), m_sdram(0), m_flash(kReceiverFlashSize / kFlashSectorSize)
{
    // The card starts idle and with its SDRAM protected, so a register write must lift the
    // protection before any SDRAM write is taken.
    m_registers[kInfoCrcStatus] = kCrcStatusFinished;
    m_registers[kInfoTemplateReady] = 1;
    m_registers[kInfoOperatingMode] = kOperatingModeNormal;
}

void SimulatedReceiverCard::ApplyWrite(uint32_t address, const uint8_t* data, size_t length)
{
    ++m_writesReceived;
    // Registers are tried before the protection is looked at, or the write that lifts it could
    // never get through. A write that fits neither area is counted as received and otherwise
    // dropped.
    if (address >= kRegisterPage && address - kRegisterPage < static_cast<uint32_t>(kRegisterPageSize)) {
        WriteRegisters(address - kRegisterPage, data, length);
        return;
    }
    // Comparing the length with the room left avoids a sum that could wrap. A write that would run
    // past the end is dropped whole.
    if (address < kReceiverSdramSize && length <= kReceiverSdramSize - address) {
        if (m_writeProtected) {
            ++m_sdramWritesRefused;  // the card drops SDRAM writes while protected
            return;
        }
        m_sdram.Write(address, data, length);
        ++m_sdramWrites;
        // Overlap of two half-open ranges: the write must end after the trailer's start and begin
        // before its end. Merely touching either edge keeps the cached values.
        if (address + length > kVerifyTrailerAddress && address < kVerifyTrailerAddress + kVerifyTrailerSize)
            m_trailerCrcs.clear();
        // The template image starts at address 0, so a start below its size is enough to show an
        // overlap.
        if (address < kTemplateImageSize)
            m_templateCrcs.clear();
        if (address + length > kVerifyDataAddress && address < kVerifyTrailerAddress + kVerifyTrailerSize)
            m_verifyChecked = false;
        // The first piece of box template data binds it to the template number the
        // image status field holds.
        if (address == kBoxTemplateDataAddress)
            m_heldTemplate = m_registers[(kRegisterStatus - kRegisterPage) + kStatusFieldImage];
    }
}

void SimulatedReceiverCard::WriteRegisters(uint32_t offset, const uint8_t* data, size_t length)
{
    // Bytes beyond the end of the page are dropped, and those before it are still stored.
    for (size_t i = 0; i < length && offset + i < m_registers.size(); ++i)
        m_registers[offset + i] = data[i];
    // Protection changes only when one write covers all four bytes of the register, and its last
    // byte decides. A 2-byte write is stored but leaves the protection as it was.
    const uint32_t protect = kRegisterWriteProtect - kRegisterPage;
    if (offset <= protect && offset + length >= protect + 4)
        m_writeProtected = m_registers[protect + 3] != kWriteProtectLift;
    // Checked after the bytes are stored, because the value is read back from the registers.
    // Writing the same value again starts another copy.
    const uint32_t mirror = kRegisterMirrorInfo - kRegisterPage;
    if (offset <= mirror && offset + length >= mirror + 4)
        MirrorToFlash(Register32(kRegisterMirrorInfo));
}

void SimulatedReceiverCard::MirrorToFlash(uint32_t value)
{
    if ((value & 0xC0000000u) != kMirrorInfoMarker)
        return;
    // Bits 20 to 29 hold the first sector and bits 10 to 19 the count. Low 30 bits of 0x200C05
    // mean start 2, count 3 and mode 5: sectors 2 to 4, addresses 0x2000 to 0x4FFF, are loaded
    // from flash.
    const uint32_t start = (value >> 20) & 0x3FFu;
    const uint32_t count = (value >> 10) & 0x3FFu;
    if ((value & 0x3FFu) == kCardMirrorLoadMode) {
        // Flash back into SDRAM; the write protection guards only the link's writes.
        for (uint32_t sector = start; sector < start + count && sector < m_flash.SectorCount(); ++sector) {
            const std::vector<uint8_t> bytes = m_flash.Read(sector * kFlashSectorSize, kFlashSectorSize);
            m_sdram.Write(sector * kFlashSectorSize, bytes.data(), bytes.size());
            m_trailerCrcs.clear();
        }
        ++m_mirrorLoads;
        return;
    }
    if ((value & 0x3FFu) != kMirrorCopyMode)
        return;
    for (uint32_t sector = start; sector < start + count && sector < m_flash.SectorCount(); ++sector) {
        std::vector<uint8_t> stored = m_sdram.Read(sector * kFlashSectorSize, kFlashSectorSize);
        // Programming can only clear bits, so without the erase the old contents would be ANDed
        // into the new.
        m_flash.EraseSector(sector);
        // Only the copy bound for flash is changed, so SDRAM keeps the right byte. Each sector of
        // this store gets a wrong first byte, yet the whole store uses up one failure.
        if (m_failedStores > 0)
            stored[0] = static_cast<uint8_t>(~stored[0]);
        m_flash.Program(sector * kFlashSectorSize, stored.data(), stored.size());
    }
    if (m_failedStores > 0)
        --m_failedStores;
    ++m_mirrorCopies;
}

void SimulatedReceiverCard::CheckVerifyData()
{
    // The card checks every data block of its verify image against the trailer's entries.
    if (m_verifyChecked)
        return;
    // Set before the check, so further information reads reuse the flag until a write to the
    // verify area asks for a new check.
    m_verifyChecked = true;
    const std::vector<uint8_t> trailer = m_sdram.Read(kVerifyTrailerAddress, kVerifyTrailerSize);
    bool match = true;
    std::vector<uint8_t> block(1024);
    for (uint32_t k = 0; k < kVerifyDataBlocks && match; ++k) {
        m_sdram.Read(kVerifyDataAddress + k * 1024, block.data(), block.size());
        const uint32_t entry = (uint32_t{trailer[4 * k]} << 24) | (uint32_t{trailer[4 * k + 1]} << 16) |
                               (uint32_t{trailer[4 * k + 2]} << 8) | trailer[4 * k + 3];
        // An entry of 0 counts as a mismatch even if the block's CRC is 0. The entry has 32 bits,
        // so its upper half must be 0 to equal the CRC-16. The first mismatch ends the loop.
        match = entry != 0 && entry == CardCrc16(block.data(), block.size());
    }
    if (match)
        m_registers[kInfoVerifyFlags] |= kVerifyFlagMatch;
    else
        m_registers[kInfoVerifyFlags] &= static_cast<uint8_t>(~kVerifyFlagMatch);
}

// Builds the answer one big-endian 32-bit word at a time, choosing the value by the word's own
// address, so one read may cross from one group into the next. One to three bytes left over at the
// end stay 0.
std::vector<uint8_t> SimulatedReceiverCard::AnswerPage(uint32_t address, size_t length)
{
    std::vector<uint8_t> bytes(length, 0);
    std::vector<uint8_t> block(1024);
    for (size_t word = 0; word + 4 <= length; word += 4) {
        const uint32_t at = address + static_cast<uint32_t>(word);
        uint32_t value = 0;
        // The groups are tested from the highest start address down, so each test needs only a
        // lower bound.
        if (at >= kAnswerTemplateMatch) {
            // The word's place is the template number it asks about: with template 3 held, only
            // the word at offset 12 answers 1. Number 0 means none and never matches.
            value = static_cast<int>((at - kAnswerTemplateMatch) / 4) == m_heldTemplate && m_heldTemplate != 0 ? 1 : 0;
        } else if (at >= kAnswerVerifyBlock) {
            const uint32_t k = (at - kAnswerVerifyBlock) / 4;
            if (k < kVerifyTrailerSize / 1024) {
                if (m_trailerCrcs.empty()) {
                    for (uint32_t b = 0; b < kVerifyTrailerSize / 1024; ++b) {
                        // The entries behind the data entries carry these very check values
                        // and count as 0 in them.
                        m_sdram.Read(kVerifyTrailerAddress + b * 1024, block.data(), block.size());
                        // A 1024-byte block holds 256 entries, so entry 300 is number 44 of block
                        // 1, at bytes 176 to 179.
                        for (uint32_t entry = 0; entry < 256; ++entry)
                            if (b * 256 + entry >= kVerifyDataBlocks)
                                std::fill_n(block.begin() + entry * 4, 4, uint8_t{0});
                        m_trailerCrcs.push_back(CardCrc16(block.data(), block.size()));
                    }
                }
                value = m_trailerCrcs[k];
            }
        } else {
            const uint32_t k = (at - kAnswerTemplateCrc) / 4;
            if (m_templateCrcs.empty()) {
                // All blocks are computed on the first request, so later words and reads only look
                // them up.
                for (uint32_t b = 0; b * 1024 < kTemplateImageSize; ++b) {
                    m_sdram.Read(b * 1024, block.data(), block.size());
                    m_templateCrcs.push_back(CardCrc16(block.data(), block.size()));
                }
            }
            if (k < m_templateCrcs.size())
                value = m_templateCrcs[k];
        }
        for (int i = 0; i < 4; ++i)
            bytes[word + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
    return bytes;
}

std::vector<uint8_t> SimulatedReceiverCard::ReadData(uint32_t address, size_t length)
{
    ++m_readsAnswered;
    if (address >= kAnswerTemplateCrc && address - kAnswerTemplateCrc < kAnswerPageSize)
        return AnswerPage(address, length);
    if (address == kRegisterPage) {
        // The order matters: the verify flag is brought up to date first, then the hook may change
        // the block, and only then are the bytes copied into the answer.
        CheckVerifyData();
        ++m_infoReads;
        if (m_infoReadHook)
            m_infoReadHook(*this, m_infoReads);
    }
    if (address >= kRegisterPage && address - kRegisterPage < static_cast<uint32_t>(kRegisterPageSize)) {
        if (address == kRegisterPage && (m_registers[kInfoCrcStatus] & kCrcStatusFinished) != kCrcStatusFinished) {
            // Counts down before the answer is built: after SetCrcFinishAfterReads(3) two
            // information reads show the CRC unfinished and the third shows it finished.
            if (--m_crcReadsLeft <= 0)
                m_registers[kInfoCrcStatus] |= kCrcStatusFinished;
        }
        std::vector<uint8_t> bytes = Registers(address, length);
        // Information byte 4 is the card's own: a writable card answers it clear.
        const uint32_t flags = kRegisterPage + static_cast<uint32_t>(kInfoNumberFlags);
        if (address <= flags && flags - address < length)
            bytes[flags - address] = m_numberFlags;
        return bytes;
    }
    // Reads of SDRAM are answered whether or not it is write protected.
    return m_sdram.Read(address, length);
}

std::vector<uint8_t> SimulatedReceiverCard::Registers(uint32_t address, size_t length) const
{
    // Starts as zeros, so bytes asked for past the end of the page read as 0.
    std::vector<uint8_t> bytes(length, 0);
    const uint32_t offset = address - kRegisterPage;
    for (size_t i = 0; i < length && offset + i < m_registers.size(); ++i)
        bytes[i] = m_registers[offset + i];
    return bytes;
}

uint32_t SimulatedReceiverCard::Register32(uint32_t address) const
{
    const std::vector<uint8_t> b = Registers(address, 4);
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
}

void SimulatedReceiverCard::SetInfoByte(int offset, uint8_t value)
{
    // The flags have a field of their own because link writes land in m_registers; ReadData lays
    // this field over the answer, so such a write can't change what the card reports.
    if (offset == kInfoNumberFlags)
        m_numberFlags = value;
    else if (offset >= 0 && offset < kRegisterPageSize)
        m_registers[static_cast<size_t>(offset)] = value;
}

void SimulatedReceiverCard::SetCardCode(uint32_t code, uint32_t versionLow)
{
    for (int i = 0; i < 4; ++i) {
        m_registers[kInfoCardCode + i] = static_cast<uint8_t>(code >> (24 - 8 * i));
        // The low half goes into bytes 4 to 7 of the version field; bytes 0 to 3 stay as they are.
        m_registers[kInfoCardVersion + 4 + i] = static_cast<uint8_t>(versionLow >> (24 - 8 * i));
    }
}

void SimulatedReceiverCard::SetCardLost(bool lost)
{
    if (lost)
        m_registers[kInfoStatus] |= kStatusCardLost;
    else
        m_registers[kInfoStatus] &= static_cast<uint8_t>(~kStatusCardLost);
}

void SimulatedReceiverCard::SetCrcFinishAfterReads(int reads)
{
    // With 0 or less the status reads finished at once, and the countdown isn't used.
    m_crcReadsLeft = reads;
    if (reads > 0)
        m_registers[kInfoCrcStatus] &= static_cast<uint8_t>(~kCrcStatusFinished);
    else
        m_registers[kInfoCrcStatus] |= kCrcStatusFinished;
}

}  // namespace sim
