#include "common/usb/sim/SimulatedFlash.h"

#include "common/usb/sim/CardFirmware.h"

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
    ++m_eraseCount;
    ++m_erasesPerSector[sector];
    return true;
}

bool SimulatedFlash::Program(uint32_t address, const uint8_t* data, size_t length)
{
    if (address > Size() || length > Size() - address)
        return false;
    for (size_t i = 0; i < length; ++i) {
        const uint32_t at = address + static_cast<uint32_t>(i);
        if (m_protected.count(at / fw::kFlashSectorSize) != 0)
            continue;
        const uint8_t old = m_cells.At(at);
        if ((data[i] & ~old) != 0)
            ++m_programConflicts;
        const uint8_t programmed = static_cast<uint8_t>(old & data[i]);
        m_cells.Write(at, &programmed, 1);
    }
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
