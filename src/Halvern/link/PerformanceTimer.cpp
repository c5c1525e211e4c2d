/*
 * Start stores frequency and counter; GetElapsedMilliseconds later turns the difference into
 * milliseconds.
 */
#include "Halvern/link/PerformanceTimer.h"

void PerformanceTimer::Start(const ILinkClock& clock)
{
    frequency = clock.Frequency();
    start = clock.Counter();
    current = start;
    started = true;
}

int GetElapsedMilliseconds(PerformanceTimer& timer, const ILinkClock& clock)
{
    timer.current = clock.Counter();
    if (!timer.started || timer.frequency <= 0)
        return -1;
    // With a frequency of 10,000,000, a difference of 25,000 is 2.5 ms and returns 2.
    const double ms = static_cast<double>(timer.current - timer.start) / static_cast<double>(timer.frequency) * 1000.0;
    return static_cast<int>(ms);
}
