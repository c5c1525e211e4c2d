#include "common/usb/sim/SparseMemory.h"

#include <algorithm>
#include <cstddef>

namespace sim {

void SparseMemory::Write(uint32_t address, const uint8_t* data, size_t length)
{
    size_t done = 0;
    while (done < length) {
        const uint32_t at = address + static_cast<uint32_t>(done);
        const size_t offset = at % kPageSize;
        const size_t chunk = std::min(length - done, kPageSize - offset);
        std::vector<uint8_t>& page = m_pages[at / kPageSize];
        if (page.empty())
            page.assign(kPageSize, m_fill);
        std::copy(data + done, data + done + chunk, page.begin() + static_cast<std::ptrdiff_t>(offset));
        done += chunk;
    }
}

void SparseMemory::Read(uint32_t address, uint8_t* data, size_t length) const
{
    size_t done = 0;
    while (done < length) {
        const uint32_t at = address + static_cast<uint32_t>(done);
        const size_t offset = at % kPageSize;
        const size_t chunk = std::min(length - done, kPageSize - offset);
        const auto page = m_pages.find(at / kPageSize);
        if (page == m_pages.end())
            std::fill(data + done, data + done + chunk, m_fill);
        else
            std::copy(page->second.begin() + static_cast<std::ptrdiff_t>(offset),
                      page->second.begin() + static_cast<std::ptrdiff_t>(offset + chunk), data + done);
        done += chunk;
    }
}

std::vector<uint8_t> SparseMemory::Read(uint32_t address, size_t length) const
{
    std::vector<uint8_t> bytes(length);
    Read(address, bytes.data(), length);
    return bytes;
}

uint8_t SparseMemory::At(uint32_t address) const
{
    const auto page = m_pages.find(address / kPageSize);
    return page == m_pages.end() ? m_fill : page->second[address % kPageSize];
}

}  // namespace sim
