#pragma once
// The bytes a pipe of the simulated card holds for the host, read from the front.
// A flat buffer with a read position: a transaction queues a handful of bytes and
// the host takes them in one or two reads, so nothing is moved or freed per read.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sim {

class ByteQueue {
public:
    bool Empty() const { return m_head == m_bytes.size(); }
    size_t Size() const { return m_bytes.size() - m_head; }
    void Clear()
    {
        m_bytes.clear();
        m_head = 0;
    }
    void Push(uint8_t byte) { m_bytes.push_back(byte); }
    void Append(const uint8_t* bytes, size_t count) { m_bytes.insert(m_bytes.end(), bytes, bytes + count); }
    void Append(size_t count, uint8_t byte) { m_bytes.insert(m_bytes.end(), count, byte); }
    // Moves the first `count` bytes (at most Size()) to `out`.
    void Take(uint8_t* out, size_t count)
    {
        count = std::min(count, Size());
        std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_head), count, out);
        m_head += count;
        if (m_head == m_bytes.size())
            Clear();
    }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_head = 0;
};

}  // namespace sim
