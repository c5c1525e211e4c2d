#pragma once
// A byte-addressed memory of 32-bit address space, stored in 4096-byte pages that
// exist only once written; unwritten bytes read as the fill value.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sim {

class SparseMemory {
public:
    explicit SparseMemory(uint8_t fill = 0) : m_fill(fill) {}
    void Write(uint32_t address, const uint8_t* data, size_t length);
    void Read(uint32_t address, uint8_t* data, size_t length) const;
    std::vector<uint8_t> Read(uint32_t address, size_t length) const;
    uint8_t At(uint32_t address) const;
    void Clear() { m_pages.clear(); }

private:
    static constexpr uint32_t kPageSize = 4096;
    uint8_t m_fill;
    // Hashed: with many cards the pages of all memories spread over the heap, and a
    // tree walk would miss the cache at every level of every access.
    std::unordered_map<uint32_t, std::vector<uint8_t>> m_pages;
};

}  // namespace sim
