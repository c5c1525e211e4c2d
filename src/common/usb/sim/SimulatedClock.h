#pragma once
// The simulated cards' clock: time moves only when a transfer waits out its
// time-out (or a test advances it), so no test ever sleeps.

#include <atomic>
#include <cstdint>

namespace sim {

class SimulatedClock {
public:
    int64_t NowMs() const { return m_nowMs.load(); }
    void Advance(int64_t ms) { m_nowMs += ms; }

private:
    std::atomic<int64_t> m_nowMs{0};
};

}  // namespace sim
