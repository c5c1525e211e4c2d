#pragma once
// Builds the receiver tables and the screen block of the sending card from the
// screen records (or, without a driver file, reads the screen parameter back from
// the card) and keeps their flash copies in line; stores new brightness and gamma
// words in the screen block. The caller holds the device lock.
//
// Flash copies: device type 1 keeps the screen block in sector 0x112 (in its
// 1024-byte checked form) and the tables in 0x110/0x111 (written by the start-up);
// types 2 and 3 keep neither; the others keep the tables in sectors 8 and 9 and the
// 24-byte block in sector 10.

#include "Halvern/startup/SenderScreenTables.h"

#include <array>
#include <cstdint>

class MCBLinkCore;
struct LinkOperationState;

class SenderScreenTableSync {
public:
    static constexpr uint32_t kTableSector[2] = {8, 9};
    static constexpr uint32_t kBlockSector = 10;
    static constexpr uint32_t kBlockSectorType1 = 0x112;

    SenderScreenTableSync(MCBLinkCore& core, LinkOperationState& state, SenderScreenTables& tables)
        : m_core(core), m_state(state), m_tables(tables)
    {
    }

    // Builds (run mode) or reads back (scan mode) the tables; with writeNow and an
    // answer byte order the flash copies are brought in line. False when a flash
    // copy that differed could not be erased or written.
    bool BuildSenderScreenTables(bool writeNow);
    // Store the word of one port or of both and bring the flash copy in line; false
    // when that copy differed and could not be rewritten.
    bool SaveSenderBrightness(const std::array<uint8_t, 3>& codes, bool bothPorts, int port);
    bool SaveSenderGamma(const std::array<uint8_t, 3>& codes, bool bothPorts, int port);

private:
    bool SaveWord(SenderScreenTables::Word port0Word, SenderScreenTables::Word port1Word,
                  const std::array<uint8_t, 3>& codes, bool bothPorts, int port);
    bool SyncBlockCopy();

    MCBLinkCore& m_core;
    LinkOperationState& m_state;
    SenderScreenTables& m_tables;
};
