#include "Annodel/items/ProgressWatch.h"

#include "Annodel/PlayerClock.h"

void ProgressWatch::Restart()
{
    m_started = false;
    m_since = PlayerClock().TickCount();
}

bool ProgressWatch::Stalled(int64_t position)
{
    const uint32_t now = PlayerClock().TickCount();
    if (m_started && position != m_position)
        m_since = now;
    // The first position read after a restart counts from the restart.
    m_started = true;
    m_position = position;
    return now - m_since > m_limitMs;
}
