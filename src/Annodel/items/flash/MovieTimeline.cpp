/*
 * Turns clock readings into movie frames by adding the time since m_since to the time stored in
 * m_played while running.
 */
#include "Annodel/items/flash/MovieTimeline.h"

#include <algorithm>

namespace flash {

void MovieTimeline::SetMovie(double frameRate, int frameCount)
{
    m_rate = frameRate > 0 ? frameRate : 0;
    m_count = std::max(frameCount, 0);
}

int64_t MovieTimeline::PlayedMs(uint32_t now) const
{
    // The unsigned difference survives a wrap of the clock: from 4294967290 to 5 it gives 11.
    return m_played + (m_running ? int64_t(uint32_t(now - m_since)) : 0);
}

bool MovieTimeline::Run(uint32_t now)
{
    if (m_running)
        return false;
    const bool over = AtEnd(now);
    // Time beyond the end carries over: 4300 ms played of a 4000 ms movie starts the next pass at
    // 300.
    if (over)
        m_played = LengthMs() > 0 ? (m_played - LengthMs()) % LengthMs() : 0;
    m_running = true;
    m_since = now;
    return over;
}

void MovieTimeline::Start(uint32_t now, int64_t leadInMs)
{
    m_running = true;
    m_since = now;
    // The lead-in is stored as negative time, which CurrentFrame clamps to frame 0.
    m_played = -std::max<int64_t>(leadInMs, 0);
}

int64_t MovieTimeline::FrameMs() const
{
    return m_rate > 0 ? int64_t(1000.0 / m_rate + 0.5) : 0;
}

int64_t MovieTimeline::LengthMs() const
{
    return m_rate > 0 && m_count > 0 ? int64_t(double(m_count) * 1000.0 / m_rate + 0.5) : 0;
}

void MovieTimeline::Hold(uint32_t now)
{
    if (!m_running)
        return;
    m_played = PlayedMs(now);
    m_running = false;
}

void MovieTimeline::Rewind()
{
    m_running = false;
    m_played = 0;
}

int MovieTimeline::CurrentFrame(uint32_t now) const
{
    if (m_rate <= 0)
        return 0;
    const int64_t frames = std::max<int64_t>(int64_t(double(PlayedMs(now)) * m_rate / 1000.0), 0);
    if (m_count <= 0)
        return int(std::min<int64_t>(frames, INT32_MAX));
    return int(m_loop ? frames % m_count : std::min<int64_t>(frames, m_count));
}

bool MovieTimeline::AtEnd(uint32_t now) const
{
    // A count of 0 or an unknown rate never ends.
    return !m_loop && m_count > 0 && m_rate > 0 && CurrentFrame(now) >= m_count;
}

}  // namespace flash
