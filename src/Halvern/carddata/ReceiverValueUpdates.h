#pragma once
// The brightness change and the point-correction switch of the selected receiving
// cards (or of every card of the grid's scope): the register write of each card,
// its stored card data and, with the FLASH auto-save of start-up settings, the
// value in the card's SDRAM mirrored into its flash. The caller holds the device
// lock.

#include "Halvern/models/ParameterTasks.h"

#include <array>
#include <cstdint>

class MCBLinkCore;
class SenderScreenTableSync;
struct LinkOperationState;

class ReceiverValueUpdates {
public:
    static constexpr uint32_t kBrightnessSdram = 0x222000;
    static constexpr uint32_t kBrightnessSector = 0x222;
    static constexpr uint32_t kDisconnectSdram = 0x228000;
    static constexpr uint32_t kDisconnectSector = 0x228;
    static constexpr int kAllCards = 255;

    ReceiverValueUpdates(MCBLinkCore& core, LinkOperationState& state, SenderScreenTableSync& tables)
        : m_core(core), m_state(state), m_tables(tables)
    {
    }

    // True when every register write (and flash copy) went through.
    bool UpdateBrightness(const BrightnessTask& task);
    bool UpdatePointVerifyEnable(const PointVerifyTask& task);

    // The 4-byte SDRAM value written under lifted protection and mirrored into the
    // card's flash sector; the protection is restored whenever it was lifted.
    bool StoreInCardFlash(int port, int index, uint32_t address, uint32_t sector, const std::array<uint8_t, 4>& value);
    // The card's start-up brightness word from the codes first to third: 0x80, then
    // the third, second and first code. Every writer of that area uses this one
    // order, whether it writes one card or all cards of a port.
    static std::array<uint8_t, 4> BrightnessWord(const std::array<uint8_t, 3>& codes)
    {
        return {0x80, codes[2], codes[1], codes[0]};
    }
    // The two bytes of the line timing word as the disconnect-line register takes
    // them (low byte, high byte), and as its start-up word in SDRAM keeps them (low
    // byte with bit 7 set, high byte).
    std::array<uint8_t, 2> RegisterTimingBytes() const;
    std::array<uint8_t, 2> LineTimingBytes() const;

private:
    bool WriteBrightness(int port, int index, const std::array<uint8_t, 3>& codes);

    MCBLinkCore& m_core;
    LinkOperationState& m_state;
    SenderScreenTableSync& m_tables;
};
