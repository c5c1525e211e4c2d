#pragma once
// One simulated receiving card (or the power card 240, or the environment card
// 241): its register page with the information block, its SDRAM behind the write
// protection, and its flash, which it fills from SDRAM when the mirror-information
// register tells it to.

#include "common/usb/sim/SimulatedFlash.h"
#include "common/usb/sim/SparseMemory.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace sim {

class SimulatedReceiverCard {
public:
    explicit SimulatedReceiverCard(int index);

    int Index() const { return m_index; }
    bool IsPresent() const { return m_present; }
    // An absent card neither takes packets nor answers (unplugged, or the chain broken before it).
    void SetPresent(bool present) { m_present = present; }

    // What the card does with a write packet's data and what it answers to a read.
    void ApplyWrite(uint32_t address, const uint8_t* data, size_t length);
    std::vector<uint8_t> ReadData(uint32_t address, size_t length);

    // Inspection.
    std::vector<uint8_t> Registers(uint32_t address, size_t length) const;
    uint32_t Register32(uint32_t address) const;  // big-endian word at a register address
    const SparseMemory& Sdram() const { return m_sdram; }
    const SimulatedFlash& Flash() const { return m_flash; }
    bool IsSdramWriteProtected() const { return m_writeProtected; }
    int SdramWrites() const { return m_sdramWrites; }
    int SdramWritesRefused() const { return m_sdramWritesRefused; }
    int MirrorCopies() const { return m_mirrorCopies; }
    int WritesReceived() const { return m_writesReceived; }
    int ReadsAnswered() const { return m_readsAnswered; }

    // Set-up of the card's own state (the information block; byte 4 holds its flags,
    // bit 6 for a card that takes no box number).
    void SetInfoByte(int offset, uint8_t value);
    // Called before each read of the information block answers, with the number of
    // such reads so far (a sensor's changing readings); none: the block holds still.
    using InfoReadHook = std::function<void(SimulatedReceiverCard& card, int read)>;
    void SetInfoReadHook(InfoReadHook hook) { m_infoReadHook = std::move(hook); }
    void SetCardCode(uint32_t code, uint32_t versionLow);
    void SetCardLost(bool lost);
    // The CRC status reads "finished" only from the n-th information read on.
    void SetCrcFinishAfterReads(int reads);
    // The next `stores` copies into flash keep a wrong first byte, as a worn flash would.
    void FailFlashStores(int stores) { m_failedStores = stores; }
    int MirrorLoads() const { return m_mirrorLoads; }
    void WriteSdramDirect(uint32_t address, const std::vector<uint8_t>& bytes)
    {
        m_sdram.Write(address, bytes.data(), bytes.size());
        m_verifyChecked = false;
        m_templateCrcs.clear();
        m_trailerCrcs.clear();
    }
    // The template number the card took its box template data (0x280000) with; 0 none.
    int HeldTemplateNumber() const { return m_heldTemplate; }

private:
    void WriteRegisters(uint32_t offset, const uint8_t* data, size_t length);
    void MirrorToFlash(uint32_t value);
    std::vector<uint8_t> AnswerPage(uint32_t address, size_t length);
    void CheckVerifyData();

    int m_index;
    bool m_present = true;
    std::vector<uint8_t> m_registers;
    SparseMemory m_sdram;
    SimulatedFlash m_flash;
    bool m_writeProtected = true;
    int m_crcReadsLeft = 0;
    int m_sdramWrites = 0;
    int m_sdramWritesRefused = 0;
    int m_mirrorCopies = 0;
    int m_mirrorLoads = 0;
    int m_failedStores = 0;
    int m_writesReceived = 0;
    int m_readsAnswered = 0;
    int m_heldTemplate = 0;
    int m_infoReads = 0;
    InfoReadHook m_infoReadHook;
    uint8_t m_numberFlags = 0;  // information byte 4
    bool m_verifyChecked = false;
    std::vector<uint16_t> m_templateCrcs;  // computed once after the template changed, as the card does
    std::vector<uint16_t> m_trailerCrcs;   // the verify trailer's check values, until SDRAM changes
};

}  // namespace sim
