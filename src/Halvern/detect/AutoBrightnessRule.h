#pragma once
// Which brightness the automatic brightness gives the screen for the ambient light
// the monitoring card reports. The first row whose light range holds the reading
// is the candidate; a candidate other than the row in force takes over once it has
// been met by `delay` readings in a row (a delay of 0 or 1: at once), counting at
// most one reading per second of the link clock, since the detection cycle reads
// the card more often than that. A reading outside every row changes nothing.

#include <cstdint>
#include <optional>
#include <vector>

class ILinkClock;

// One automatic-brightness row: ambient light from low to high (both included)
// gives the brightness percentage.
struct AutoBrightnessStep {
    uint32_t lightLow = 0;
    uint32_t lightHigh = 0;
    uint16_t percent = 100;
    int16_t delay = 0;
};

class AutoBrightnessRule {
public:
    explicit AutoBrightnessRule(ILinkClock& clock) : m_clock(clock) {}

    // The brightness code of a percentage (percent x 1.28, at most 255).
    static uint8_t BrightnessCode(unsigned percent);

    // New rows start over: nothing is in force.
    void SetSteps(std::vector<AutoBrightnessStep> steps);
    // One reading; the code to give the screen now, or nothing.
    std::optional<uint8_t> OnReading(uint32_t light);
    // The caller could not give the screen the code OnReading returned: the row is
    // not in force and is due again at the next reading.
    void NotApplied();

private:
    ILinkClock& m_clock;
    std::vector<AutoBrightnessStep> m_steps;
    int m_inForce = -1;
    int m_pending = -1;
    int m_count = 0;
    int64_t m_lastCounted = 0;
    int m_lastApplied = -1;
};
