#pragma once
// The link clock of the tests: the simulated card's clock, moved only by the
// link's sleeps and by the card's time-outs. The link thread and the test's own
// thread both sleep on it.

#include "Halvern/link/LinkClock.h"
#include "common/usb/sim/SimulatedClock.h"

#include <atomic>

class SimLinkClock final : public ILinkClock {
public:
    explicit SimLinkClock(sim::SimulatedClock& clock) : m_clock(clock) {}
    int64_t Counter() const override { return m_clock.NowMs() * 1000; }
    int64_t Frequency() const override { return 1000000; }
    void SleepMs(int ms) override
    {
        ++sleeps;
        m_clock.Advance(ms);
    }
    std::atomic<int> sleeps{0};  // the link thread and the detection thread both sleep on it

private:
    sim::SimulatedClock& m_clock;
};
