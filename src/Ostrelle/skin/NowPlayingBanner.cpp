/*
 * Runs the banner as a small state machine that a timer drives through Step: hold, scroll the old
 * text out, take the next names, scroll them in, hold again. Names wait in a queue between the
 * play list and the text, and the set of seen items lasts for one run. Start must come before Step
 * has any effect.
 */
#include "Ostrelle/skin/NowPlayingBanner.h"

#include "Ostrelle/controller_manager/StatusBarModel.h"

namespace ostrelle {

CNowPlayingBanner::CNowPlayingBanner(PlayList playList, Measure measure, int textHeight)
    : m_playList(std::move(playList)), m_measure(std::move(measure)), m_textHeight(textHeight)
{
}

void CNowPlayingBanner::Start(int visibleWidth)
{
    m_visibleWidth = visibleWidth;
    m_running = true;
    m_phase = Phase::Hold;
    m_holdLeft = 0;
    m_seen.clear();
    m_waiting.clear();
    m_text.clear();
    m_showing = false;
    m_y = kStripHeight;
}

void CNowPlayingBanner::Stop()
{
    m_running = false;
    m_text.clear();
    m_showing = false;
}

void CNowPlayingBanner::Fetch()
{
    if (!m_playList)
        return;
    // Items are told apart by address, not by name, so two items with the same name are both
    // queued.
    for (PlayingItem& item : m_playList())
        if (m_seen.insert(item.identity).second)
            m_waiting.push_back(std::move(item.name));
}

bool CNowPlayingBanner::Step()
{
    if (!m_running)
        return false;
    switch (m_phase) {
    case Phase::Hold:
        // The play list is asked only when the hold has run out, on the ninth step after it was
        // set to 8.
        if (m_holdLeft > 0) {
            --m_holdLeft;
            return false;
        }
        Fetch();
        // A shown text scrolls out even when no new name came; with nothing showing, the next
        // names are taken in this same step.
        if (m_showing) {
            m_phase = Phase::ScrollOut;
            return false;
        }
        [[fallthrough]];
    case Phase::ScrollOut:
        // With a text height of 14, the text rests at 6 and leaves the strip at -14, 20 steps
        // later.
        if (m_showing && m_y > -m_textHeight) {
            --m_y;
            return true;
        }
        {
            const bool wasShowing = m_showing;
            m_text = TakeBannerText(m_waiting, m_visibleWidth, m_measure);
            m_showing = !m_text.empty();
            m_y = kStripHeight;
            m_holdLeft = kHoldSteps;
            m_phase = m_showing ? Phase::ScrollIn : Phase::Hold;
            // Also true when a text gave way to nothing, so that the empty strip is redrawn.
            return wasShowing || m_showing;
        }
    case Phase::ScrollIn:
        if (m_y > RestY()) {
            --m_y;
            return true;
        }
        m_phase = Phase::Hold;
        m_holdLeft = kHoldSteps;
        return false;
    }
    return false;
}

}  // namespace ostrelle
