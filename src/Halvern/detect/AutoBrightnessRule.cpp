/*
 * Turns light readings into a brightness code through a pending row and a count. SetSteps must
 * supply rows first; NotApplied then undoes the last code handed out.
 */
#include "Halvern/detect/AutoBrightnessRule.h"

#include "Halvern/link/LinkClock.h"

uint8_t AutoBrightnessRule::BrightnessCode(unsigned percent)
{
    // 50 percent gives 64 and 100 gives 128; 200 gives 256, which is cut to 255.
    const unsigned code = percent * 128 / 100;
    return static_cast<uint8_t>(code > 255 ? 255 : code);
}

void AutoBrightnessRule::SetSteps(std::vector<AutoBrightnessStep> steps)
{
    m_steps = std::move(steps);
    m_inForce = m_pending = m_lastApplied = -1;
    m_count = 0;
}

std::optional<uint8_t> AutoBrightnessRule::OnReading(uint32_t light)
{
    int match = -1;
    for (size_t i = 0; i < m_steps.size(); ++i)
        if (light >= m_steps[i].lightLow && light <= m_steps[i].lightHigh) {
            match = static_cast<int>(i);
            break;
        }
    // A pending row and its count survive such a reading.
    if (match < 0)
        return std::nullopt;
    if (match == m_inForce) {
        m_pending = -1;
        m_count = 0;
        return std::nullopt;
    }
    const int64_t now = m_clock.Counter();
    const int64_t second = m_clock.Frequency();
    if (match != m_pending) {
        m_pending = match;
        m_count = 1;
        m_lastCounted = now;
    } else if (now - m_lastCounted >= second) {
        // With a delay of 3, the row takes over two seconds after its first reading at the
        // earliest.
        ++m_count;
        m_lastCounted = now;
    }
    const int needed = m_steps[match].delay > 1 ? m_steps[match].delay : 1;
    if (m_count < needed)
        return std::nullopt;
    m_inForce = match;
    m_lastApplied = match;
    m_pending = -1;
    m_count = 0;
    return BrightnessCode(m_steps[match].percent);
}

void AutoBrightnessRule::NotApplied()
{
    if (m_lastApplied < 0)
        return;
    // Due again at the next reading that meets it: its delay has been served.
    m_pending = m_lastApplied;
    // The count is filled in full, so the next reading of this row returns its code at once, while
    // another row starts at 1.
    m_count = m_steps[m_lastApplied].delay > 1 ? m_steps[m_lastApplied].delay : 1;
    m_inForce = -1;
    m_lastApplied = -1;
}
