#pragma once
// A stopwatch record over the link clock's counter.

#include "Halvern/link/LinkClock.h"

#include <cstdint>

struct PerformanceTimer {
    int64_t frequency = 0;
    int64_t start = 0;
    int64_t current = 0;
    bool started = false;

    void Start(const ILinkClock& clock);
};

// Reads the counter into the record; -1 when the timer was never started, else the
// milliseconds since its start (computed in floating point, truncated).
int GetElapsedMilliseconds(PerformanceTimer& timer, const ILinkClock& clock);
