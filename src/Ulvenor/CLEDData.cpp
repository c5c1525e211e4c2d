/*
 * Moves a cursor over the LEDs; past the end or in an empty list, Led returns a default record, so
 * the getters need no check.
 */
#include "Ulvenor/CLEDData.h"

namespace ulvenor {

const design::LEDRecord& CLEDData::Led() const
{
    static const design::LEDRecord kNone{};
    return m_cursor < m_leds.size() ? m_leds[m_cursor] : kNone;
}

bool CLEDData::MoveFirst()
{
    if (m_leds.empty())
        return false;
    m_cursor = 0;
    return true;
}

bool CLEDData::MoveNext()
{
    if (m_cursor >= m_leds.size())
        return false;
    ++m_cursor;
    return m_cursor < m_leds.size();
}

}  // namespace ulvenor
