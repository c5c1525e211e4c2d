#pragma once
// Watches an item that should be moving on (a medium playing): it tells when the
// position the item reports has stayed the same for longer than its limit, on the
// player's clock. A pass that starts and a pause that ends start the count again.

#include <cstdint>

class ProgressWatch final {
public:
    explicit ProgressWatch(uint32_t limitMs) : m_limitMs(limitMs) {}

    // A pass starts or a pause ends: the count starts now.
    void Restart();
    // The position now: true once it has not moved for more than the limit.
    bool Stalled(int64_t position);
    uint32_t LimitMs() const { return m_limitMs; }

private:
    uint32_t m_limitMs;
    bool m_started = false;
    int64_t m_position = 0;
    uint32_t m_since = 0;
};
