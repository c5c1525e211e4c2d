#pragma once
// The time base of the link: a monotonic counter and the sleep between polls. The
// tests hand in a clock that moves only when the code sleeps.

#include <cstdint>

class ILinkClock {
public:
    virtual ~ILinkClock() = default;
    // Counter ticks and their frequency (ticks per second).
    virtual int64_t Counter() const = 0;
    virtual int64_t Frequency() const = 0;
    virtual void SleepMs(int ms) = 0;
};

// The steady clock of the standard library, in microseconds.
class SteadyLinkClock final : public ILinkClock {
public:
    int64_t Counter() const override;
    int64_t Frequency() const override { return 1000000; }
    void SleepMs(int ms) override;
};
