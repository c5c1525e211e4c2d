#include "common/usb/sim/SparseMemory.h"

#include <algorithm>
#include <cstddef>

namespace sim {

SparseMemory::SparseMemory(const SparseMemory& other) : m_fill(other.m_fill)
{
    *this = other;
}

SparseMemory& SparseMemory::operator=(const SparseMemory& other)
{
    if (this == &other)
        return *this;
    ++m_version;
    m_fill = other.m_fill;
    m_blocks.clear();
    if (other.m_blocks.empty())
        return *this;
    m_blocks.resize(kBlockCount);
    for (size_t b = 0; b < kBlockCount; ++b) {
        if (!other.m_blocks[b])
            continue;
        m_blocks[b] = std::make_unique<Block>();
        for (size_t p = 0; p < kPagesPerBlock; ++p) {
            if ((*other.m_blocks[b])[p])
                (*m_blocks[b])[p] = std::make_unique<Page>(*(*other.m_blocks[b])[p]);
        }
    }
    return *this;
}

SparseMemory& SparseMemory::operator=(SparseMemory&& other) noexcept
{
    if (this == &other)
        return *this;
    // Past both versions, so that nothing kept from either memory counts as current.
    m_version = std::max(m_version, other.m_version) + 1;
    m_fill = other.m_fill;
    m_blocks = std::move(other.m_blocks);
    return *this;
}

const SparseMemory::Page* SparseMemory::FindPage(uint32_t number) const
{
    if (m_blocks.empty())
        return nullptr;
    const std::unique_ptr<Block>& block = m_blocks[number >> kBlockBits];
    return block ? (*block)[number & (kPagesPerBlock - 1)].get() : nullptr;
}

SparseMemory::Page& SparseMemory::WritablePage(uint32_t number)
{
    if (m_blocks.empty())
        m_blocks.resize(kBlockCount);
    std::unique_ptr<Block>& block = m_blocks[number >> kBlockBits];
    if (!block)
        block = std::make_unique<Block>();
    std::unique_ptr<Page>& page = (*block)[number & (kPagesPerBlock - 1)];
    if (!page) {
        page = std::make_unique<Page>();
        page->fill(m_fill);
    }
    return *page;
}

void SparseMemory::Write(uint32_t address, const uint8_t* data, size_t length)
{
    ++m_version;
    size_t done = 0;
    while (done < length) {
        const uint32_t at = address + static_cast<uint32_t>(done);
        const size_t offset = at % kPageSize;
        const size_t chunk = std::min(length - done, kPageSize - offset);
        Page& page = WritablePage(at >> kPageBits);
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
        const Page* page = FindPage(at >> kPageBits);
        if (page == nullptr)
            std::fill(data + done, data + done + chunk, m_fill);
        else
            std::copy(page->begin() + static_cast<std::ptrdiff_t>(offset),
                      page->begin() + static_cast<std::ptrdiff_t>(offset + chunk), data + done);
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
    const Page* page = FindPage(address >> kPageBits);
    return page == nullptr ? m_fill : (*page)[address % kPageSize];
}

}  // namespace sim
