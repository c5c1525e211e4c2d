#pragma once
// A byte-addressed memory of 32-bit address space, stored in 4096-byte pages that
// exist only once written; unwritten bytes read as the fill value.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace sim {

class SparseMemory {
public:
    explicit SparseMemory(uint8_t fill = 0) : m_fill(fill) {}
    SparseMemory(const SparseMemory& other);
    SparseMemory(SparseMemory&& other) noexcept = default;
    SparseMemory& operator=(const SparseMemory& other);
    SparseMemory& operator=(SparseMemory&& other) noexcept;
    ~SparseMemory() = default;

    void Write(uint32_t address, const uint8_t* data, size_t length);
    void Read(uint32_t address, uint8_t* data, size_t length) const;
    std::vector<uint8_t> Read(uint32_t address, size_t length) const;
    uint8_t At(uint32_t address) const;
    void Clear()
    {
        m_blocks.clear();
        ++m_version;
    }
    // Changes whenever the contents may have changed: a value read from the memory
    // may be kept as long as the version stays.
    uint64_t Version() const { return m_version; }

    static constexpr uint32_t kPageSize = 4096;
    // Calls `visit(address, bytes)` for every page that was written, by address;
    // `bytes` holds kPageSize bytes.
    template <typename Visit>
    void ForEachPage(Visit&& visit) const
    {
        for (size_t b = 0; b < m_blocks.size(); ++b) {
            if (!m_blocks[b])
                continue;
            for (size_t p = 0; p < kPagesPerBlock; ++p)
                if (const auto& page = (*m_blocks[b])[p])
                    visit(static_cast<uint32_t>(((b << kBlockBits) | p) << kPageBits), page->data());
        }
    }

private:
    static constexpr uint32_t kPageBits = 12;
    // Pages are found through a two-level table (1024 blocks of 1024 pages), two
    // array look-ups per access: a memory is read or written on every packet.
    static constexpr uint32_t kPagesPerBlock = 1024;
    static constexpr uint32_t kBlockBits = 10;
    static constexpr uint32_t kBlockCount = 1024;
    using Page = std::array<uint8_t, kPageSize>;
    using Block = std::array<std::unique_ptr<Page>, kPagesPerBlock>;

    const Page* FindPage(uint32_t number) const;
    Page& WritablePage(uint32_t number);

    uint8_t m_fill;
    std::vector<std::unique_ptr<Block>> m_blocks;  // empty until the first write
    uint64_t m_version = 0;
};

}  // namespace sim
