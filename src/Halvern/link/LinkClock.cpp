/*
 * Implements the link's time base on the standard steady clock, which never runs backwards.
 */
#include "Halvern/link/LinkClock.h"

#include <chrono>
#include <thread>

int64_t SteadyLinkClock::Counter() const
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SteadyLinkClock::SleepMs(int ms)
{
    // Zero or a negative time returns at once.
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
