/*
 * Applies erases and programming to the cell memory sector by sector and keeps the counters that
 * tests read. Both operations check their range before they change anything, and both skip the
 * cells of a protected sector while still returning true.
 */
#include "common/usb/sim/SimulatedFlash.h"

#include "common/usb/sim/CardFirmware.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace sim {

uint32_t SimulatedFlash::Size() const
{
    return m_sectorCount * fw::kFlashSectorSize;
}

bool SimulatedFlash::EraseSector(uint32_t sector)
{
    if (sector >= m_sectorCount)
        return false;
    if (m_protected.count(sector) == 0) {
        const std::vector<uint8_t> erased(fw::kFlashSectorSize, 0xFF);
        m_cells.Write(sector * fw::kFlashSectorSize, erased.data(), erased.size());
    }
    // Counted for a protected sector too, since the caller is told that the erase was done.
    ++m_eraseCount;
    ++m_erasesPerSector[sector];
    return true;
}

bool SimulatedFlash::Program(uint32_t address, const uint8_t* data, size_t length)
{
    // The length is compared with the room left, because address + length could wrap around in 32
    // bits on some platforms and pass.
    if (address > Size() || length > Size() - address)
        return false;
    // A sector at a time: a protected sector keeps its cells, the others take old AND new.
    std::vector<uint8_t> cells;
    size_t done = 0;
    while (done < length) {
        const uint32_t at = address + static_cast<uint32_t>(done);
        // A chunk ends at the next sector boundary, so one protection lookup covers it: 10 bytes
        // at address 4090 go as 6 and then 4.
        const size_t chunk = std::min<size_t>(length - done, fw::kFlashSectorSize - at % fw::kFlashSectorSize);
        if (m_protected.count(at / fw::kFlashSectorSize) == 0) {
            cells.resize(chunk);
            m_cells.Read(at, cells.data(), chunk);
            size_t i = 0;
            // Eight cells at once; a conflict (a bit the erase did not leave set) is
            // counted per cell, as below.
            for (; i + 8 <= chunk; i += 8) {
                uint64_t wanted = 0;
                uint64_t old = 0;
                std::memcpy(&wanted, data + done + i, 8);
                std::memcpy(&old, cells.data() + i, 8);
                if ((wanted & ~old) != 0)
                    for (size_t b = 0; b < 8; ++b)
                        m_programConflicts += (data[done + i + b] & ~cells[i + b]) != 0 ? 1 : 0;
                // The AND works on each bit alone, so the byte order of the 64-bit words doesn't
                // matter.
                old &= wanted;
                std::memcpy(cells.data() + i, &old, 8);
            }
            for (; i < chunk; ++i) {
                const uint8_t wanted = data[done + i];
                if ((wanted & ~cells[i]) != 0)
                    ++m_programConflicts;
                // Old 0xF0 with wanted 0x3C leaves 0x30 and counts one conflict, for the bits 0x0C
                // that can't be set again.
                cells[i] = static_cast<uint8_t>(cells[i] & wanted);
            }
            m_cells.Write(at, cells.data(), chunk);
        }
        done += chunk;
    }
    // One call counts once, however many sectors it spans.
    ++m_programCount;
    return true;
}

int SimulatedFlash::EraseCount(uint32_t sector) const
{
    const auto found = m_erasesPerSector.find(sector);
    return found == m_erasesPerSector.end() ? 0 : found->second;
}

void SimulatedFlash::ResetCounters()
{
    m_eraseCount = 0;
    m_programCount = 0;
    m_programConflicts = 0;
    m_erasesPerSector.clear();
}

}  // namespace sim
