#pragma once
// NOR flash as the cards have it: 4096-byte sectors, an erase sets a sector to
// 0xFF, programming can only clear bits (the new byte is old AND written). A write
// over data that was not erased therefore leaves the wrong bytes behind, and
// ProgramConflicts counts every byte where a write wanted a 1 over a 0.

#include "common/usb/sim/SparseMemory.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace sim {

class SimulatedFlash {
public:
    explicit SimulatedFlash(uint32_t sectorCount) : m_sectorCount(sectorCount), m_cells(0xFF) {}

    uint32_t SectorCount() const { return m_sectorCount; }
    uint32_t Size() const;
    // False (nothing changed) for a sector outside the flash.
    bool EraseSector(uint32_t sector);
    // False (nothing changed) when the range leaves the flash.
    bool Program(uint32_t address, const uint8_t* data, size_t length);
    std::vector<uint8_t> Read(uint32_t address, size_t length) const { return m_cells.Read(address, length); }
    void Read(uint32_t address, uint8_t* data, size_t length) const { m_cells.Read(address, data, length); }

    // A protected sector keeps its cells through erases and programming, while the
    // card still reports both as done (a worn or locked sector).
    void ProtectSector(uint32_t sector) { m_protected.insert(sector); }

    // The cells as they are, and their contents put back as they were kept (no
    // erase or programming rules: the card's own state, loaded again).
    const SparseMemory& Cells() const { return m_cells; }
    void RestoreCells(uint32_t address, const uint8_t* data, size_t length) { m_cells.Write(address, data, length); }

    int EraseCount() const { return m_eraseCount; }
    int EraseCount(uint32_t sector) const;
    int ProgramCount() const { return m_programCount; }
    int ProgramConflicts() const { return m_programConflicts; }
    void ResetCounters();

private:
    uint32_t m_sectorCount;
    SparseMemory m_cells;
    int m_eraseCount = 0;
    int m_programCount = 0;
    int m_programConflicts = 0;
    std::map<uint32_t, int> m_erasesPerSector;
    std::set<uint32_t> m_protected;
};

}  // namespace sim
